/*
 * Supplies the texts and colours that record screens share: a parent's name is looked up by
 * ParentName and then handed to ParentLabel, which falls back to the number when the name is
 * empty.
 */
#include "horses/recordtexts.h"

#include "platform/text/cp932.h"
#include "records/jv_hn.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::horses {

std::optional<look::Rgb> SexFrameColour(int sexCode)
{
    switch (sexCode) {
    case 1:
        return look::Rgb{0, 0, 255};
    case 2:
        return look::Rgb{255, 0, 0};
    case 3:
        return look::Rgb{0, 128, 0};
    default:
        return std::nullopt;
    }
}

std::string ParentName(const records::RecordReaders &readers, bool sire, const std::string &number)
{
    // The lookup key names the file: "1" the sires', "2" the dams'.
    const std::string line = readers.ReadRecordLine("HN", (sire ? "1" : "2") + number);
    // Both failures, no line and a line that does not parse, end in the same empty string, so
    // callers need just one test.
    if (line.empty())
        return {};
    const records::JV_HN parent(line, true);
    return parent.Valid ? records::ShownName(parent.horseName) : std::string();
}

std::string ParentLabel(bool sire, const std::string &name, const std::string &number)
{
    const std::string mark = text::sj(sire ? "父" : "母");
    // The limit counts bytes, so 22 holds eleven double-byte characters.
    return name.empty() ? mark + " (" + number + ")" : mark + " " + text::CutToWidth(name, 22);
}

} // namespace kv::horses
