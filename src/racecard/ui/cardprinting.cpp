/*
 * Turns the option settings into a page set-up and print settings, and runs one print of the card
 * through a printer built for the given target. The drawing itself is left to PrintRaceCard.
 */
#include "racecard/ui/cardprinting.h"

#include "shell/optionsettings.h"
#include "shell/screencontext.h"
#include "racecard/cardprint.h"

namespace kv::racecard {

CardPrintSettings PrintSettingsOf(const shell::OptionSettings &settings)
{
    CardPrintSettings s;
    s.oldMethod = settings.PrintOldMethod;
    s.gothic = settings.PrintGothic;
    s.fitToPaper = settings.PrintFitToPaper;
    s.specialCardPosts = settings.PrintSpecialCardPosts;
    s.colour = settings.PrintColour;
    return s;
}

print::PageSetup PageSetupOf(const shell::OptionSettings &settings)
{
    return {look::PaperOfSetting(settings.PrintPaperSize), settings.PrintPortrait};
}

bool PrintCardPage(const shell::ScreenContext &context, const CardState &card, const CardGridModel &grid, int activeTab,
                   const CardPrintPictures &pictures, const print::PrintTarget &target)
{
    print::QtPagePrinter printer(PageSetupOf(context.settings), target);
    // The pictures have to be with the printer before PrintRaceCard starts to draw.
    printer.setPicture(look::PrintPicture::Marks, pictures.marks);
    printer.setPicture(look::PrintPicture::Silks, pictures.silks);
    // The guard carries the busy state and the access check into the printing.
    const PrintGuard guard{context.state.Busy, context.dataAccessBlocked};
    // printed() is asked only after PrintRaceCard has succeeded, so a refused tab gives false
    // without it.
    return PrintRaceCard(card, grid, activeTab, PrintSettingsOf(context.settings), guard, printer, context.notifier)
        && printer.printed();
}

} // namespace kv::racecard
