// Precompiled for the targets with many sources: standard headers only, so that a missing include of our
// own still fails, and the fuzz build (no precompiled headers) catches a missing standard one.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
