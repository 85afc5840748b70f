# Thin wrapper over CMake. `make run` and `make test` set up a fresh machine on their own.
BUILD      ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
ARM_BUILD  ?= build-arm
JOBS       ?= $(shell nproc)
# Warnings are errors for developers and CI; a plain cmake build (users, packagers) only shows them.
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON
PREFIX     ?= /usr/local

.PHONY: all deps configure build install package run test unit-test asan-test release-test arm-test e2e-test bench clean format format-check fuzz fuzz-seeds web web-serve web-test

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# The binary finds its assets relative to itself, so the prefix may be moved after installing.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD).
package: build
	cmake --build $(BUILD) --target package

run: build
	$(BUILD)/src/quorvel-guitar $(ARGS)

unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target quorvel_tests
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# Everything once more as users and packagers build it (-O3), warnings still errors here.
release-test: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The mixer's loop tests built for 64-bit ARM (its NEON loops) and run under emulation.
arm-test: deps
	bash scripts/arm-test $(ARM_BUILD)

# The browser stage comes last: it packs the clips and compares against the binary of WEB_DESKTOP_BUILD,
# which unit-test has built by then.
test: format-check unit-test release-test asan-test arm-test fuzz-seeds web-test

# The page for browsers in $(WEB_BUILD)/page (any static host serves it): the libraries once per version
# and option set into WEB_CACHE, the rendered clips of the desktop tree WEB_DESKTOP_BUILD as Ogg Vorbis,
# the app built with emscripten.
WEB_BUILD ?= build-web
WEB_CACHE ?= $(HOME)/.cache/quorvel-guitar/web
WEB_PORT  ?= 8080
WEB_ENV    = NODE_PATH=/usr/share/nodejs
# The desktop tree whose rendered clips the page carries and whose binary the browser test compares the
# page with; `make test` passes the tree an earlier stage built.
WEB_DESKTOP_BUILD ?= $(BUILD)
web: deps $(WEB_DESKTOP_BUILD)/CMakeCache.txt
	@bash scripts/install-deps web
	cmake --build $(WEB_DESKTOP_BUILD) -j $(JOBS) --target quorvel_audio_assets
	JOBS=$(JOBS) bash web/build-libs.sh $(WEB_CACHE)
	JOBS=$(JOBS) bash web/pack-assets.sh $(WEB_DESKTOP_BUILD)/assets $(WEB_BUILD)/web-assets
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel -DQUORVEL_WERROR=ON \
	  -DQUORVEL_WEB_PREFIX=$(WEB_CACHE)/prefix -DQUORVEL_WEB_ASSETS=$(abspath $(WEB_BUILD))/web-assets \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target quorvel-guitar

# The page in headless Chromium: it draws as the desktop does, its notes arrive, its store survives a
# reload. The test starts and stops its own server and browser.
web-test: web
	cmake --build $(WEB_DESKTOP_BUILD) -j $(JOBS) --target quorvel-guitar
	bash web/tests/browser-test.sh $(WEB_BUILD)/page $(WEB_DESKTOP_BUILD)/src/quorvel-guitar $(WEB_BUILD)/browser-test

web-serve: web
	@echo "The page: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/page

# Each fuzz target (fuzz/) for FUZZ_SECONDS, one after another; `make test` only replays their seeds.
FUZZ_SECONDS ?= 60
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz run

fuzz-seeds: deps
	JOBS=$(JOBS) bash scripts/fuzz seeds

# Our own C++ files; third-party code never lives in these folders.
FORMAT_FILES = $(shell git ls-files --cached --others --exclude-standard 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 2>/dev/null)

format:
	clang-format -i $(FORMAT_FILES)

# Fails with the diff of every file that `make format` would change.
format-check: deps
	@bash scripts/format-check $(FORMAT_FILES)

bench: build
	$(BUILD)/bench/quorvel_bench --benchmark_min_time=0.05

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(ARM_BUILD) $(WEB_BUILD) build-fuzz
