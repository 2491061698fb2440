#pragma once

#include <QImage>

#include "platform/print/pageprinter.h"
#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"
#include "racecard/printpainter.h"

namespace kv::shell {
struct OptionSettings;
struct ScreenContext;
} // namespace kv::shell

// The card window's print commands over the printing layer.
namespace kv::racecard {

// The card's pictures the big card copies from; either may be missing (nothing is copied).
struct CardPrintPictures {
    const QImage *marks = nullptr;
    const QImage *silks = nullptr;
};

[[nodiscard]] CardPrintSettings PrintSettingsOf(const shell::OptionSettings &settings);
[[nodiscard]] print::PageSetup PageSetupOf(const shell::OptionSettings &settings);

// Prints the big or small card of the active tab (refusing the others with their message). True
// when a page went to the printer or the file.
bool PrintCardPage(const shell::ScreenContext &context, const CardState &card, const CardGridModel &grid, int activeTab,
                   const CardPrintPictures &pictures, const print::PrintTarget &target);

} // namespace kv::racecard
