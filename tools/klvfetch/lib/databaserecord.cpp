#include "klvfetch/lib/databaserecord.h"

#include <algorithm>
#include <array>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jvconvert.h"
#include "records/recordfields.h"
#include "records/recordfiles.h"

namespace kv::klvfetch {

namespace {

// The kinds only the database holds, whose keys the record layouts cut out of the record.
bool IsDatabaseOnly(std::string_view kind)
{
    static constexpr std::array<std::string_view, 10> kinds{"UM", "SK", "HN", "BN", "BR",
                                                            "KS", "CH", "YS", "TK", "RC"};
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool IsRealtimeOnly(std::string_view kind)
{
    return kind == "WH" || kind == "WE" || kind == "AV" || kind == "JC" || kind == "TC" || kind == "CC";
}

bool IsConvertedKind(std::string_view kind)
{
    return kind == "RA" || kind == "SE" || kind == "HR" || kind == "WF" ||
           (kind.size() == 2 && kind[0] == 'O' && kind[1] >= '1' && kind[1] <= '6');
}

// Why the `width` bytes of a text field at `start` of the line are not CP932 text, or empty when
// they are: a NUL or another control byte, a byte that starts no character, or an ill-formed
// double-byte character. A field that ends inside a character (a table that reads only the first
// bytes of a longer text) is judged with the byte after it.
std::string TextFault(std::string_view line, std::size_t start, std::size_t width)
{
    const std::string_view text = line.substr(start, width);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return "a NUL byte";
        if (c < 0x20 || c == 0x7f)
            return "a control byte";
        if (c < 0x80 || (c >= 0xa1 && c <= 0xdf))
            continue;
        if (!text::IsLeadByte(c))
            return "a byte that is not CP932 text";
        const std::size_t next = start + i + 1;
        const auto t = next < line.size() ? static_cast<unsigned char>(line[next]) : 0;
        if (t < 0x40 || t == 0x7f || t > 0xfc)
            return "a byte that is not CP932 text";
        ++i;
    }
    return {};
}

// The first text field of the line whose bytes are not text, as "NUL byte in horseName at 45".
std::string BadTextField(std::string_view kind, const std::string &line)
{
    const records::RecordLayout *layout = records::FindRecordLayout(kind);
    if (!layout)
        return {};
    for (const records::FieldSpec &f : layout->fields) {
        if (f.kind != records::FieldKind::Text)
            continue;
        for (std::size_t k = 0; k < f.count; ++k) {
            const std::size_t pos = f.position(f.first + k);
            if (pos == 0 || pos - 1 >= line.size())
                continue;
            const std::string fault = TextFault(line, pos - 1, f.width);
            if (!fault.empty())
                return fault + " in " + std::string(f.name) + (f.count > 1 ? "[" + std::to_string(f.first + k) + "]" : "") +
                       " at " + std::to_string(pos);
        }
    }
    return {};
}

std::string KeyOfLine(const std::string &line, std::string_view kind)
{
    return records::Field(line, 3, static_cast<std::size_t>(DatabaseKeyLength(kind)));
}

} // namespace

int DatabaseKeyLength(std::string_view kind)
{
    if (kind == "WF")
        return 8;
    if (kind != "KRS" && !IsConvertedKind(kind) && !IsDatabaseOnly(kind))
        return 0;
    const records::RecordLayout *layout = records::FindRecordLayout(kind);
    return layout ? static_cast<int>(layout->keyLength) : 0;
}

int DatabaseKeyPos(std::string_view kind)
{
    if (kind == "KRS")
        return 1;
    return DatabaseKeyLength(kind) > 0 ? 3 : 0;
}

std::string KindOfTarget(std::string_view target)
{
    return std::string(target.substr(0, target.find('/')));
}

DatabaseRecord ToDatabaseRecord(std::string_view record)
{
    DatabaseRecord r;
    r.kind = std::string(record.substr(0, 2));
    const std::string &kind = r.kind;
    if (IsRealtimeOnly(kind)) {
        r.refusal = Refusal::NotStored;
        return r;
    }
    if (IsConvertedKind(kind)) {
        r.line = records::JVDataToLocalLine(kind, record, false);
        if (r.line.empty()) {
            r.refusal = Refusal::WrongLength;
            return r;
        }
        if (kind == "RA" || kind == "SE")
            r.line[static_cast<std::size_t>(DatabaseKeyLength(kind)) + 2] = record[2];
    } else if (IsDatabaseOnly(kind)) {
        r.line = records::LocalLineByLayout(kind, record);
        if (r.line.empty()) {
            r.refusal = Refusal::WrongLength;
            return r;
        }
    } else {
        r.refusal = Refusal::UnknownKind;
        return r;
    }

    if (std::string fault = BadTextField(kind, r.line); !fault.empty()) {
        r.refusal = Refusal::BadText;
        r.reason = std::move(fault);
        r.line.clear();
        return r;
    }

    std::string key = KeyOfLine(r.line, kind);
    if (kind == "SE" && records::FieldView(r.line, 31, 1) == "1") {
        r.target = kBeforeDrawFile;
        return r;
    }
    if (kind == "HN") {
        // Sires' and dams' files; the sex code stands at JV-Data position 201.
        key = (records::FieldView(r.line, 211, 1) == "2" ? "2" : "1") + key;
    }
    r.target = records::DataFilePath({}, kind, key).generic_string();
    return r;
}

} // namespace kv::klvfetch
