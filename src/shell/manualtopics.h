#pragma once

#include <array>
#include <string_view>

// The manual's pages the program opens. Only these names reach ShowManualPage: a page name never
// comes from a file or from the user.
namespace kv::shell::manual {

// The folder beside the program that holds the manual, and its menu page (the frameset's left
// frame).
inline constexpr std::string_view kFolderName = "Manual";
inline constexpr std::string_view kMenuPage = "html/menu.html";

// "ヘルプ" of the main menu and of the menu button bar: the manual's front page.
inline constexpr std::string_view kFrontPage = "html/index.html";
// "ヘルプ" of the real-time download window.
inline constexpr std::string_view kRealtimeDownload = "html/2a.html#download";

// Every topic a help command opens.
inline constexpr std::array kTopics{kFrontPage, kRealtimeDownload};

} // namespace kv::shell::manual
