# Thin wrapper over CMake. `make run` and `make test` set up a fresh machine on their own.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test unit-test asan-test e2e-test bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/quorvel-guitar $(ARGS)

unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target quorvel_tests
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

test: unit-test asan-test

bench: build
	$(BUILD)/bench/quorvel_bench --benchmark_min_time=0.05

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
