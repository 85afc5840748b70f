#pragma once

#include "app/GameManager.h"
#include "app/OutgoingLinks.h"
#include "app/SerializationExtensions.h"
#include "app/Settings.h"
#include "content/Content.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "support/EngineFixture.h"
#include "support/FakeAdvertisingService.h"
#include "support/FakeDeviceServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

/// The app's content on a headless engine with a fake device and advertising service that answers only
/// when told, and the settings store in the fixture's data folder. Restart() ends the run and starts
/// another engine over the same data folder, as a second launch of the app would.
class AppFixture : public EngineFixture {
protected:
    using GameManager = Quorvel::Guitar::GameManager;
    using Scenes = GameManager::Scenes;
    using Settings = Quorvel::Guitar::Settings;
    using Names = Settings::SettingsValuesNames;

    AppFixture() { Prepare(); }
    ~AppFixture() override { engine.reset(); }

    /// Set before Prepare (or Restart) to change the device the next run sees.
    int systemMemoryMb = 2048;
    bool touchSupported = true;
    int screenWidth = 1280;
    int screenHeight = 720;

    /// An address for every link, as a packager's build would set them; the default build has none.
    static Quorvel::Guitar::OutgoingLinks TestLinks()
    {
        return {"https://store.test/guitar", "https://store.test/maker", "https://survey.test/guitar",
                "https://maker.test/", "https://social.test/maker"};
    }
    /// The links this run and every restarted one reads, as if the build had set them.
    void SetLinks(Quorvel::Guitar::OutgoingLinks set)
    {
        links = std::move(set);
        Quorvel::Guitar::OutgoingLinks::Set(*links);
    }

    void Restart()
    {
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
        engine->SetFixedFrameRate(60);
        Prepare();
    }

    /// Opens the splash scene and runs its first frame: the advertising service has been asked to start.
    void OpenSplash()
    {
        engine->LoadScene(Quorvel::Content::StartScene());
        Frames(1);
    }

    /// Splash, the advertising start-up's answer, the last open mode's load and the ad attempt's answer.
    void StartToPlayScene()
    {
        OpenSplash();
        ads->FireInit();
        Frames(1);
        ads->FireFullScreen();
    }

    /// The text under "Settings" as it is on disk now.
    std::string StoredSettingsText() const
    {
        Platform::PlayerPrefs::WaitForSaves();
        return Platform::KeyValueStore(dataDir.Path()).GetString("Settings");
    }

    /// Writes a text under "Settings" to disk before the next run reads it.
    void StoreSettingsText(const std::string& text)
    {
        Platform::PlayerPrefs::SetString("Settings", text);
        Platform::PlayerPrefs::Save();
    }

    /// The values stored on disk now, read back with the record's own reader.
    std::vector<std::optional<std::string>> StoredValues() const
    {
        const auto record =
            Quorvel::Utils::SerializationExtensions::XmlDeserializeFromString<Settings>(StoredSettingsText());
        return record.values.value_or(std::vector<std::optional<std::string>>{});
    }

    std::optional<std::string> StoredValue(Names name) const
    {
        const auto values = StoredValues();
        const auto index = static_cast<std::size_t>(name);
        return index < values.size() ? values[index] : std::nullopt;
    }

    /// A stored record holding the defaults, with one value changed.
    static std::string RecordWith(Names name, const std::string& text)
    {
        Settings record;
        record.ResetSettings();
        // Set directly: a test may store what the record's own writes refuse.
        (*record.values)[static_cast<std::size_t>(name)] = text;
        return Quorvel::Utils::SerializationExtensions::XmlSerialize(record);
    }

    Testing::FakeAdvertisingService* ads = nullptr;
    Testing::FakeDeviceServices* device = nullptr;

private:
    std::optional<Quorvel::Guitar::OutgoingLinks> links;

    void Prepare()
    {
        Platform::Screen::Get().SetSize(screenWidth, screenHeight);
        Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS, QUORVEL_GENERATED_ASSETS});
        Platform::PlayerPrefs::Get().Open(dataDir.Path());
        auto fakeAds = std::make_unique<Testing::FakeAdvertisingService>();
        ads = fakeAds.get();
        Platform::Device::Get().SetAds(std::move(fakeAds));
        auto fakeDevice = std::make_unique<Testing::FakeDeviceServices>();
        device = fakeDevice.get();
        device->systemMemoryMb = systemMemoryMb;
        device->touchSupported = touchSupported;
        Platform::Device::Get().SetServices(std::move(fakeDevice));
        if (links) {
            Quorvel::Guitar::OutgoingLinks::Set(*links);
        }
        Quorvel::Content::RegisterAll(*engine);
    }
};

} // namespace TestSupport
