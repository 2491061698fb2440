/*
 * Turns a drawn page into a print job. beginPage makes a fresh image canvas holding the stored
 * pictures, the caller draws on it, and printPage finishes it, keeps the image and sends it to a
 * PDF file or to the printer picked in the dialog. The panel measured at 96 dpi links layout and
 * paper: measure() reports it, and PrintPicture scales from it to the printer's own pixels.
 */
#include "platform/print/pageprinter.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/gui/uitext.h"

namespace kv::print {

namespace {

QPageSize::PageSizeId PageSizeOf(look::PrintPaper paper)
{
    switch (paper) {
    case look::PrintPaper::A3: return QPageSize::A3;
    case look::PrintPaper::A5: return QPageSize::A5;
    // Japanese B sizes (JIS), as the printers of the country mean by B4 and B5.
    case look::PrintPaper::B4: return QPageSize::JisB4;
    case look::PrintPaper::B5: return QPageSize::JisB5;
    case look::PrintPaper::A4: break;
    }
    return QPageSize::A4;
}

} // namespace

// The 10 mm margins leave 190 x 277 mm of an A4 portrait sheet.
QPageLayout PageLayoutOf(const PageSetup &setup)
{
    return QPageLayout(QPageSize(PageSizeOf(setup.paper)),
                       setup.portrait ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

look::PrintPanel MeasurePrintPanel(const PageSetup &setup)
{
    // Needs no printer, so the layout can be measured before one is chosen. A4 landscape gives
    // about 1047 x 718 pixels.
    const QRect area = PageLayoutOf(setup).paintRectPixels(96);
    return {area.width(), area.height()};
}

bool PrintPicture(const QImage &picture, const PageSetup &setup, bool directRoute, QPrinter &printer)
{
    QPainter painter;
    // The null test comes first, so an empty picture never starts a print job.
    if (picture.isNull() || !painter.begin(&printer))
        return false;
    // Taken from the printer and not from `setup`, since the dialog may have changed the paper.
    // Targets start at 0, 0 because the painter's origin is the corner of the printable area
    // unless the printer is in full-page mode.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    QRect target;
    if (directRoute) {
        const look::PrintSize fitted = look::FitToPage(picture.width(), picture.height(), {page.width(), page.height()});
        target = QRect(0, 0, fitted.width, fitted.height);
    } else {
        // The print page lays the picture out on its panel; the panel fills the printable page.
        const look::PrintPanel panel = MeasurePrintPanel(setup);
        const look::PrintSize placed = look::FitToPanel(picture.width(), picture.height(), panel);
        // One factor for both directions keeps the proportions, and the smaller ratio keeps the
        // whole panel on the page. A 1000 x 700 panel on a 10000 x 7200 page gives min(10, 10.28)
        // = 10, so a picture placed at 500 x 300 prints at 5000 x 3000.
        const double f = std::min(static_cast<double>(page.width()) / std::max(1, panel.width),
                                  static_cast<double>(page.height()) / std::max(1, panel.height));
        target = QRect(0, 0, static_cast<int>(placed.width * f), static_cast<int>(placed.height * f));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture);
    return painter.end();
}

QtPagePrinter::QtPagePrinter(PageSetup setup, PrintTarget target) : m_setup(setup), m_target(std::move(target)) {}

// Covers a page begun but never printed: the override cursor belongs to the whole application and
// would outlast this object.
QtPagePrinter::~QtPagePrinter()
{
    if (m_cursorShown)
        QApplication::restoreOverrideCursor();
}

void QtPagePrinter::setPicture(look::PrintPicture which, const QImage *picture)
{
    // Kept for canvases made later, and passed on below to one already open. The picture is not
    // owned and must outlive the drawing that uses it.
    m_pictures[static_cast<std::size_t>(which)] = picture;
    if (m_canvas)
        m_canvas->setPicture(which, picture);
}

look::PrintPanel QtPagePrinter::measure()
{
    return MeasurePrintPanel(m_setup);
}

look::PrintCanvas &QtPagePrinter::beginPage(int width, int height)
{
    // Override cursors stack, so a second beginPage without a printPage must not push another; a
    // single restore then suffices.
    if (!m_cursorShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorShown = true;
    }
    // Drops any unprinted canvas, so a reference from an earlier beginPage is no longer valid.
    m_canvas = std::make_unique<ImagePrintCanvas>(width, height);
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        m_canvas->setPicture(static_cast<look::PrintPicture>(i), m_pictures[i]);
    return *m_canvas;
}

void QtPagePrinter::printPage(std::string_view title, bool directRoute)
{
    if (!m_canvas)
        return;
    // finish() returns the canvas's own image, and the canvas is destroyed next, so the page is
    // copied out first.
    m_page = m_canvas->finish().copy();
    m_canvas.reset();
    // The normal cursor must be back before the dialog opens and waits for the user.
    if (m_cursorShown) {
        QApplication::restoreOverrideCursor();
        m_cursorShown = false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(gui::ToQString(title));
    printer.setPageLayout(PageLayoutOf(m_setup));
    if (!m_target.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_target.pdfFile);
    } else {
        QPrintDialog dialog(&printer, m_target.dialogParent.data());
        dialog.setWindowTitle(QStringLiteral("印刷"));
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    m_printed = PrintPicture(m_page, m_setup, directRoute, printer);
}

} // namespace kv::print
