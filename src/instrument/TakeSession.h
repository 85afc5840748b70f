#pragma once

#include "audio/GuitarNote.h"
#include "instrument/NoteMessages.h"
#include "platform/audio/TakeRecorder.h"
#include "platform/core/Connection.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel::Instrument {

/// A take: what you hear kept as a WAV file and what you played as a Standard MIDI File (a track per
/// string, on the audio clock, so that its notes fall on the samples they sound at), both named by the
/// date and time in the takes folder. One for the engine's run. Main thread only; the sound leaves the
/// audio thread through the recorder's ring to its writer thread.
class TakeSession : public Platform::Service {
public:
    static constexpr std::string_view FolderName = "Quorvel Guitar";

    static TakeSession& Get() { return Platform::Engine::Get().GetService<TakeSession>(); }
    /// Makes sure the audio service stands before this one, so that it is still there when a take that
    /// runs at the end is finished.
    TakeSession();
    ~TakeSession() override;

    /// Where takes go: `folder` itself, or (empty) the user's music folder's "Quorvel Guitar".
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    /// The folder takes go to, made when the first take starts.
    std::filesystem::path Folder() const;

    bool IsRecording() const { return recorder_ && recorder_->IsRecording(); }
    /// Starts a take from the next sound buffer on; false with the reason in `error`.
    bool Start(std::string& error);
    /// Ends the take and writes its files; the name they share (no extension), or nothing with the reason
    /// in `error`.
    std::optional<std::string> Stop(std::string& error);

    /// Raised with the new state when a take starts or stops.
    Platform::Event<bool> RecordingChanged;

private:
    struct Kept {
        double dspTime;
        std::vector<std::uint8_t> bytes;
        int string;
    };

    void OnNote(const Guitar::GuitarNote& note);
    void Keep(std::vector<NoteMessages::Message> messages);
    bool WriteMidi(const std::filesystem::path& path, std::string& error) const;

    std::filesystem::path folder_;
    std::unique_ptr<Platform::TakeRecorder> recorder_;
    NoteMessages messages_;
    std::vector<Kept> kept_;
    std::filesystem::path takePath_;
    Platform::Connection noteConnection_;
};

} // namespace Quorvel::Instrument
