#pragma once

#include <memory>
#include <optional>

#include <QImage>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/look/printfit.h"
#include "platform/print/imagecanvas.h"

class QPrinter;

namespace kv::print {

// Paper and orientation of the print settings.
struct PageSetup {
    look::PrintPaper paper = look::PrintPaper::A4;
    bool portrait = false;
};

// The page of a setup with the print page's margins.
[[nodiscard]] QPageLayout PageLayoutOf(const PageSetup &setup);

// The print page's layout area for the setup, in pixels of a 96-dpi screen.
[[nodiscard]] look::PrintPanel MeasurePrintPanel(const PageSetup &setup);

// Puts one picture on one page of a printer that is ready to print (set up, file or device
// chosen). directRoute: stretched to the fitted size on the printable page; otherwise placed at the
// panel's top-left corner at its panel size. False when the printer cannot start.
[[nodiscard]] bool PrintPicture(const QImage &picture, const PageSetup &setup, bool directRoute, QPrinter &printer);

// Where printed pages go.
struct PrintTarget {
    // Empty: the print dialog asks for the printer (or a PDF file); else this PDF file, no dialog.
    QString pdfFile;
    QPointer<QWidget> dialogParent;
};

// The printing layer as a print job uses it: measures the page, gives a white image canvas with
// the card's pictures, and prints the finished page once. Shows the hourglass from beginPage to
// printPage.
class QtPagePrinter : public look::PagePrinter {
public:
    QtPagePrinter(PageSetup setup, PrintTarget target);
    ~QtPagePrinter() override;

    void setPicture(look::PrintPicture which, const QImage *picture);

    look::PrintPanel measure() override;
    look::PrintCanvas &beginPage(int width, int height) override;
    void printPage(std::string_view title, bool directRoute) override;

    // The last page drawn (also after printing, also when the dialog was cancelled).
    [[nodiscard]] const QImage &page() const { return m_page; }
    // True once a page went to the printer or file.
    [[nodiscard]] bool printed() const { return m_printed; }

private:
    PageSetup m_setup;
    PrintTarget m_target;
    std::unique_ptr<ImagePrintCanvas> m_canvas;
    std::array<const QImage *, 2> m_pictures{};
    QImage m_page;
    bool m_printed = false;
    bool m_cursorShown = false;
};

} // namespace kv::print
