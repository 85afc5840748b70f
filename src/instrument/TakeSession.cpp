/*
 * Records a take as two files that share a name: the sound through a TakeRecorder, the notes as
 * MIDI messages gathered in memory. Start finds a free name, starts the recorder and connects to
 * the note changes, which pass through NoteMessages into kept_. Stop ends the held notes, finishes
 * the sound and writes the MIDI file. Times stay on the audio clock until WriteMidi counts them
 * from the take's first frame, so the recorder must outlive that call.
 */
#include "instrument/TakeSession.h"

#include "app/GameManager.h"
#include "app/Settings.h"
#include "audio/GuitarAudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"
#include "platform/midi/StandardMidiFile.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace Quorvel::Instrument {

namespace {

using Names = Guitar::Settings::SettingsValuesNames;

// The folder the desktop calls the user's music, as xdg-user-dir tells it (a fixed command, no input
// of ours in it); else ~/Music.
std::filesystem::path MusicFolder()
{
    std::string answer;
    if (std::FILE* pipe = popen("xdg-user-dir MUSIC 2>/dev/null", "r")) {
        std::array<char, 512> buffer{};
        // A path longer than the buffer arrives in several pieces, so they are joined.
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
            answer += buffer.data();
        }
        pclose(pipe);
    }
    // fgets keeps the line end, which would otherwise become part of the folder's name.
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
        answer.pop_back();
    }
    const char* home = std::getenv("HOME");
    // xdg-user-dir answers the home folder itself when no music folder is set.
    if (!answer.empty() && (!home || std::filesystem::path(answer) != std::filesystem::path(home))) {
        return answer;
    }
    return std::filesystem::path(home ? home : ".") / "Music";
}

// "2027-01-03 11-52-07": sorts by time, and every file system takes it.
std::string TakeName()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H-%M-%S", &local);
    return text.data();
}

} // namespace

TakeSession::TakeSession() { Platform::Audio::Get(); }

TakeSession::~TakeSession()
{
    std::string error;
    // Nobody is left to receive the reason here, so a failure goes to the log.
    if (IsRecording() && !Stop(error)) {
        Platform::Log::Error("The take could not be finished: " + error);
    }
}

std::filesystem::path TakeSession::Folder() const { return folder_.empty() ? MusicFolder() / FolderName : folder_; }

bool TakeSession::Start(std::string& error)
{
    if (IsRecording()) {
        error = "a take is being recorded already";
        return false;
    }
    const auto folder = Folder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = folder.string() + ": " + made.message();
        return false;
    }
    std::string name = TakeName();
    // Either file makes a name taken, so the pair always matches: with only "X.mid" there, both
    // new files become "X (2)".
    for (int n = 2;
         std::filesystem::exists(folder / (name + ".wav")) || std::filesystem::exists(folder / (name + ".mid")); ++n) {
        name = TakeName() + " (" + std::to_string(n) + ")";
    }
    takePath_ = folder / name;
    // Hears the renderer only while a take runs.
    auto& audio = Platform::Audio::Get();
    recorder_ = std::make_unique<Platform::TakeRecorder>(audio.Engine().Renderer());
    // Waiting is turned on only without an output or with one that does not mix on its own thread.
    // Otherwise samples may be dropped, and Stop logs how many.
    recorder_->SetWaitWhenFull(!audio.HasOutput() || !audio.Output().MixesOnItsOwnThread());
    if (!recorder_->Start(takePath_.string() + ".wav", error)) {
        recorder_.reset();
        return false;
    }
    kept_.clear();
    // Begins with no string held: a note already sounding when the take starts gets neither a bend
    // nor a note off in it.
    messages_ = NoteMessages();
    Keep(NoteMessages::Start(Platform::Audio::Get().DspTime()));
    if (auto* manager = Guitar::GameManager::ExistingInstance()) {
        noteConnection_ = manager->GuitarAudioManager().NoteChanged.Connect(this, &TakeSession::OnNote);
    }
    Platform::Log::Info("Recording a take to " + takePath_.string() + ".wav");
    RecordingChanged.Invoke(true);
    return true;
}

std::optional<std::string> TakeSession::Stop(std::string& error)
{
    if (!IsRecording()) {
        error = "no take is being recorded";
        return std::nullopt;
    }
    // Disconnected first, so that no change can follow the closing note offs.
    noteConnection_.Reset();
    // Notes still held end at the present time, or they would hang when the file is played.
    Keep(messages_.AllOff(Platform::Audio::Get().DspTime()));
    const bool sound = recorder_->Stop();
    std::string midiError;
    // Runs even when the sound failed, so the notes may still be saved, and before the recorder is
    // let go, since it asks it for the first frame.
    const bool notes = WriteMidi(takePath_.string() + ".mid", midiError);
    if (recorder_->DroppedSamples() > 0) {
        Platform::Log::Warning("The take lost " + std::to_string(recorder_->DroppedSamples()) +
                               " samples: the disk did not keep up");
    }
    // Let go before the event, so that a listener asking IsRecording gets false.
    recorder_.reset();
    RecordingChanged.Invoke(false);
    if (!sound || !notes) {
        // When both files fail, only the sound's failure is returned.
        error = !sound ? takePath_.string() + ".wav: cannot write the file" : midiError;
        return std::nullopt;
    }
    Platform::Log::Info("Take saved: " + takePath_.string() + ".wav and .mid");
    return takePath_.filename().string();
}

void TakeSession::OnNote(const Guitar::GuitarNote& note) { Keep(messages_.Of(note)); }

void TakeSession::Keep(std::vector<NoteMessages::Message> messages)
{
    for (auto& message : messages) {
        kept_.push_back({message.dspTime, std::move(message.bytes), message.string});
    }
}

bool TakeSession::WriteMidi(const std::filesystem::path& path, std::string& error) const
{
    double tempo = 120;
    if (auto* settings = Guitar::Settings::Instance()) {
        tempo = settings->GetIntValue(Names::Tempo);
    }
    Platform::StandardMidiFile file(tempo);
    // One track per string, in order, because the string's index serves as the track number below.
    for (int s = 0; s < NoteMessages::StringsCount; ++s) {
        file.AddTrack("String " + std::to_string(s + 1));
    }
    // The file starts with the take's first sample; nothing was heard before it.
    const std::int64_t firstFrame = recorder_->FirstFrame();
    // With the first frame at 2.0 s, a note at 2.5 s lands at 0.5 s, and set-up messages stamped
    // at 1.9 s are held at 0. Without a first frame the present time is the start, so whatever was
    // kept earlier falls at 0.
    const double start = firstFrame >= 0 ? static_cast<double>(firstFrame) / Platform::AudioRenderer::kSampleRate
                                         : Platform::Audio::Get().DspTime();
    for (const Kept& message : kept_) {
        file.Add(message.string, std::max(0.0, message.dspTime - start), message.bytes);
    }
    return file.Write(path.string(), error);
}

} // namespace Quorvel::Instrument
