#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/printcanvas.h"

namespace kv::racecard::test {

// Every item drawn on a page, in order.
struct PrintItem {
    // The kind decides which of the other fields carry meaning; those that a drawing call does not
    // set keep their defaults.
    enum Kind { Text, Fill, Frame, Rectangle, Line, Picture } kind = Text;
    look::PixelRect rect;   // text: (x, y) in left/top; line: the two points
    std::string text;       // CP932
    look::PrintFont font;
    look::Rgb colour;       // text, fill, frame, line colour; a rectangle's pen
    look::Rgb brush;        // a rectangle's interior
    int penWidth = 1;
    look::PrintPicture picture = look::PrintPicture::Marks;
    look::PixelRect from;
};

class RecordingCanvas : public look::PrintCanvas {
public:
    void text(int x, int y, std::string_view cp932, const look::PrintFont &font, look::Rgb colour) override
    {
        PrintItem item;
        item.kind = PrintItem::Text;
        // A text item has only a position, so right and bottom repeat x and y and the rectangle
        // has no extent.
        item.rect = {x, y, x, y};
        // Copied, because the view may point to a string that is gone by the time the test looks
        // at the item.
        item.text = std::string(cp932);
        item.font = font;
        item.colour = colour;
        items.push_back(item);
    }
    void fill(const look::PixelRect &rect, look::Rgb colour) override { add(PrintItem::Fill, rect, colour); }
    void frame(const look::PixelRect &rect, look::Rgb colour) override { add(PrintItem::Frame, rect, colour); }
    void rectangle(const look::PixelRect &rect, look::Rgb pen, look::Rgb brush, int penWidth) override
    {
        // The item must be added first, since the lines below complete it through items.back();
        // before that call, back() would be the previous item, or invalid on an empty page.
        add(PrintItem::Rectangle, rect, pen);
        items.back().brush = brush;
        items.back().penWidth = penWidth;
    }
    void line(int x1, int y1, int x2, int y2, look::Rgb colour, int penWidth) override
    {
        // The end points are stored as given, without ordering, so left may be greater than right.
        add(PrintItem::Line, {x1, y1, x2, y2}, colour);
        items.back().penWidth = penWidth;
    }
    void picture(look::PrintPicture which, const look::PixelRect &from, const look::PixelRect &to) override
    {
        // `rect` holds the destination on the page, while `from` keeps the source area.
        add(PrintItem::Picture, to, {});
        items.back().picture = which;
        items.back().from = from;
    }

    // The first text item equal to `cp932`, or nullptr.
    [[nodiscard]] const PrintItem *findText(std::string_view cp932) const
    {
        // Matches the whole text byte for byte. The pointer refers into `items`, so it is valid
        // only until something more is drawn or a new page begins; the same holds for the pointers
        // from ofKind.
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const PrintItem &i) { return i.kind == PrintItem::Text && i.text == cp932; });
        return it == items.end() ? nullptr : &*it;
    }
    [[nodiscard]] std::vector<const PrintItem *> ofKind(PrintItem::Kind kind) const
    {
        std::vector<const PrintItem *> out;
        for (const PrintItem &i : items)
            if (i.kind == kind)
                out.push_back(&i);
        return out;
    }

    std::vector<PrintItem> items;

private:
    void add(PrintItem::Kind kind, const look::PixelRect &rect, look::Rgb colour)
    {
        PrintItem item;
        item.kind = kind;
        item.rect = rect;
        item.colour = colour;
        items.push_back(item);
    }
};

// A printer that measures a fixed panel and keeps the page it was given.
class RecordingPrinter : public look::PagePrinter {
public:
    look::PrintPanel measure() override
    {
        ++measures;
        return panel;
    }
    look::PrintCanvas &beginPage(int w, int h) override
    {
        width = w;
        height = h;
        // Each page starts empty, so only the items of the latest page can be read. The canvas is
        // assigned in place, so a reference from an earlier beginPage now shows the new page.
        canvas = RecordingCanvas();
        ++begun;
        return canvas;
    }
    void printPage(std::string_view t, bool direct) override
    {
        title = std::string(t);
        directRoute = direct;
        ++printed;
    }

    // The value measure() returns; a test that needs another panel assigns it before the printing
    // code runs.
    look::PrintPanel panel{1047, 718};
    RecordingCanvas canvas;
    int width = 0;
    int height = 0;
    // The three counters add up over the printer's lifetime, whereas the sizes, title and route
    // hold just the latest call's values.
    int measures = 0;
    int begun = 0;
    int printed = 0;
    std::string title;
    bool directRoute = false;
};

} // namespace kv::racecard::test
