#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class GameObject;

/// A stored object tree, known by its resource path, that Instantiate turns into new live objects.
/// Content registers the builder, which returns a detached tree with its editor-set fields filled in.
struct Template {
    using Builder = std::function<std::unique_ptr<GameObject>()>;
    std::string path;
    Builder build;
};

} // namespace Platform
