#pragma once

#include "platform/core/Engine.h"
#include "platform/io/AssetLibrary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Resources by path, for the running engine: data files under the asset roots (committed assets first,
/// then the generated ones) and the registered templates.
class Resources : public Service {
public:
    static Resources& Get() { return Engine::Get().GetService<Resources>(); }

    void SetRoots(std::vector<std::filesystem::path> roots) { library_ = AssetLibrary(std::move(roots)); }
    const AssetLibrary& Library() const { return library_; }

    /// The text of a resource ("Xml/ChordDefs" is Xml/ChordDefs.xml), or nullopt when there is none.
    static std::optional<std::string> LoadText(std::string_view path) { return Get().library_.LoadText(path); }
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions)
    {
        return Get().library_.FindFile(path, extensions);
    }
    /// The resource paths in a folder, in name order.
    static std::vector<std::string> ListFolder(std::string_view folder, const std::vector<std::string>& extensions)
    {
        return Get().library_.ListFolder(folder, extensions);
    }
    /// The template at a resource path, or nullptr.
    static const Template* LoadTemplate(const std::string& path) { return Engine::Get().LoadTemplate(path); }

private:
    AssetLibrary library_{std::vector<std::filesystem::path>{}};
};

} // namespace Platform
