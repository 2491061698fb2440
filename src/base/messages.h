#pragma once

#include <string>
#include <string_view>

#include "platform/system/notifier.h"

// The main window's message texts and the helpers every screen shows its notices with. Texts are
// CP932, converted once.
namespace kv::base {

// "ケルバ": the title of every message box.
[[nodiscard]] const std::string &MessageTitle();
// "確認": the title of confirmations.
[[nodiscard]] const std::string &ConfirmTitle();

// A notice, refusal or error: information icon, titled "ケルバ".
void Inform(Notifier &notifier, std::string_view text);
// A start-up failure or damaged data: exclamation icon, titled "ケルバ".
void Warn(Notifier &notifier, std::string_view text);
// A Yes/No question titled "確認"; true only on Yes.
[[nodiscard]] bool Confirm(Notifier &notifier, std::string_view text);

namespace msg {
[[nodiscard]] const std::string &AlreadyRunning();
[[nodiscard]] const std::string &JVLinkMissing();
[[nodiscard]] const std::string &JVLinkTooOld();
[[nodiscard]] const std::string &InitialSetup();
[[nodiscard]] const std::string &MigrationDone();
[[nodiscard]] const std::string &Colours256();
[[nodiscard]] const std::string &StillWorking();
[[nodiscard]] const std::string &DownloaderRunning();
[[nodiscard]] const std::string &RestartNeeded();
[[nodiscard]] const std::string &DownloaderNotStarted();
[[nodiscard]] const std::string &FolderNotMade();
[[nodiscard]] const std::string &DamagedData();
[[nodiscard]] const std::string &FileNotFound();
[[nodiscard]] const std::string &SaveFailed();
// The link dispatcher's.
[[nodiscard]] const std::string &RaceDetailFailed();
[[nodiscard]] const std::string &RunnersFailed();
[[nodiscard]] const std::string &RegistrationFailed();
[[nodiscard]] const std::string &TooManyResultRunners();
[[nodiscard]] const std::string &NoResult();
[[nodiscard]] const std::string &NoMeetingThisWeek();
[[nodiscard]] const std::string &NoMeetingResults();
} // namespace msg

} // namespace kv::base
