#include "platform/text/cp932.h"

#include <cerrno>
#include <cstdint>
#include <iterator>

#include <iconv.h>

namespace kv::text {
namespace {

std::size_t utf8SequenceLength(unsigned char c)
{
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

// The bytes of the UTF-8 character (or broken piece of one) at the start of s: the lead byte and
// the continuation bytes that follow it, up to its length. A broken lead byte takes no valid
// character after it along.
std::size_t utf8BadStep(std::string_view s)
{
    const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(s[0]));
    std::size_t n = 1;
    while (n < length && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// An iconv descriptor holds its shift state: one per direction and thread, so searches running
// on several threads convert side by side.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    [[nodiscard]] bool opened() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts `in`; an input sequence that cannot be converted is skipped by `badInputStep`
    // bytes (0: one UTF-8 character) and `replacement` is written in its place.
    std::string convert(std::string_view in, std::string_view replacement, std::size_t badInputStep)
    {
        std::string out;
        if (in.empty())
            return out;
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return std::string(in);
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 2);
        char *src = const_cast<char *>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[4096];
        while (srcLeft > 0) {
            char *dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                // EILSEQ or EINVAL (a truncated sequence at the end): replace and go on.
                out.append(replacement);
                std::size_t step = badInputStep != 0 ? badInputStep : utf8BadStep(std::string_view(src, srcLeft));
                if (step > srcLeft)
                    step = srcLeft;
                src += step;
                srcLeft -= step;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t m_cd;
};

Converter &toUtf8()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter &toCp932()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

} // namespace

std::string Cp932ToUtf8(std::string_view sjis)
{
    return toUtf8().convert(sjis, "\xEF\xBF\xBD", 1);
}

std::string Utf8ToCp932(std::string_view utf8)
{
    return toCp932().convert(utf8, "?", 0);
}

std::string ConverterProblem()
{
    if (toUtf8().opened() && toCp932().opened())
        return {};
    return ConverterProblemFor("CP932", "UTF-8");
}

std::string ConverterProblemFor(const char *to, const char *from)
{
    Converter there(to, from);
    Converter back(from, to);
    if (there.opened() && back.opened())
        return {};
    // UTF-8 as it stands: the conversion that would make it Shift-JIS is the one missing.
    return std::string("文字コードの変換 (") + from + " ⇔ " + to
           + ") が使えません。iconv の変換モジュール (glibc の gconv) を確かめてください。\n"
             "The text conversion " + from + " <-> " + to + " is not available (iconv/gconv).";
}

bool IsTrailByteAt(std::string_view s, std::size_t i)
{
    std::size_t k = 0;
    while (k < s.size() && k < i) {
        if (IsLeadByte(static_cast<unsigned char>(s[k])) && k + 1 < s.size())
            k += 2;
        else
            k += 1;
    }
    return k > i;
}

namespace {

bool IsTwinLead(unsigned char c)
{
    return c == 0x87 || c == 0xED || c == 0xEE || (c >= 0xFA && c <= 0xFC);
}

// The 1-based position of the first occurrence that starts on a character; 0 for none.
std::size_t FirstPlain(std::string_view s, std::string_view needle)
{
    for (std::size_t p = s.find(needle); p != std::string_view::npos; p = s.find(needle, p + 1)) {
        if (!IsTrailByteAt(s, p))
            return p + 1;
    }
    return 0;
}

} // namespace

bool HasTwinCodes(std::string_view s)
{
    for (std::size_t k = 0; k < s.size(); ++k) {
        const auto c = static_cast<unsigned char>(s[k]);
        if (!IsLeadByte(c))
            continue;
        if (IsTwinLead(c) && k + 1 < s.size())
            return true;
        ++k;
    }
    return false;
}

namespace {

// The folded code of every pair whose lead has a twin, found once by the round trip through
// Unicode: a search folds each line it tests, and two conversions per character under the
// converters' locks would cost more than the search. 0 where the pair stays as it is.
class TwinFolds {
public:
    TwinFolds()
    {
        static constexpr unsigned char kLeads[] = {0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC};
        for (std::size_t l = 0; l < std::size(kLeads); ++l)
            for (unsigned t = 0; t < 256; ++t) {
                const char pair[2] = {static_cast<char>(kLeads[l]), static_cast<char>(t)};
                const std::string back = Utf8ToCp932(Cp932ToUtf8(std::string_view(pair, 2)));
                // A code the round trip cannot give back stays as it was.
                if (back.size() == 2)
                    m_folded[l][t] = static_cast<std::uint16_t>(static_cast<unsigned char>(back[0]) << 8
                                                                | static_cast<unsigned char>(back[1]));
            }
    }
    // Writes the folded pair of lead `c` (a twin lead) and trail `t` at out.
    void fold(unsigned char c, unsigned char t, char *out) const
    {
        const std::size_t l = c == 0x87 ? 0 : c == 0xED ? 1 : c == 0xEE ? 2 : 3 + (c - 0xFA);
        if (const std::uint16_t code = m_folded[l][t]; code != 0) {
            out[0] = static_cast<char>(code >> 8);
            out[1] = static_cast<char>(code & 0xFF);
        }
    }

private:
    std::uint16_t m_folded[6][256] = {};
};

const TwinFolds &twinFolds()
{
    static const TwinFolds folds;
    return folds;
}

// FoldCp932 of a text known to hold a character with a second code.
std::string foldTwins(std::string_view s)
{
    const TwinFolds &folds = twinFolds();
    std::string out(s);
    for (std::size_t k = 0; k < out.size(); ++k) {
        const auto c = static_cast<unsigned char>(out[k]);
        if (!IsLeadByte(c) || k + 1 >= out.size())
            continue;
        if (IsTwinLead(c))
            folds.fold(c, static_cast<unsigned char>(out[k + 1]), &out[k]);
        ++k;
    }
    return out;
}

// The text to search when either side holds a twin: folded where it holds one, as it is otherwise.
std::string foldedIf(std::string_view s, bool twins)
{
    return twins ? foldTwins(s) : std::string(s);
}

} // namespace

std::string FoldCp932(std::string_view s)
{
    return foldedIf(s, HasTwinCodes(s));
}

bool ContainsText(std::string_view s, std::string_view needle)
{
    if (needle.empty())
        return false;
    if (FirstPlain(s, needle) != 0)
        return true;
    const bool needleTwins = HasTwinCodes(needle);
    const bool textTwins = HasTwinCodes(s);
    if (!needleTwins && !textTwins)
        return false;
    return FirstPlain(foldedIf(s, textTwins), foldedIf(needle, needleTwins)) != 0;
}

std::size_t TextPosition(std::string_view s, std::string_view needle)
{
    if (needle.empty())
        return 0;
    const bool needleTwins = HasTwinCodes(needle);
    const bool textTwins = HasTwinCodes(s);
    if (!needleTwins && !textTwins)
        return FirstPlain(s, needle);
    return FirstPlain(foldedIf(s, textTwins), foldedIf(needle, needleTwins));
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (a.size() != b.size())
        return false;
    const bool aTwins = HasTwinCodes(a);
    const bool bTwins = HasTwinCodes(b);
    if (!aTwins && !bTwins)
        return false;
    return foldedIf(a, aTwins) == foldedIf(b, bTwins);
}

std::string CutToWidth(std::string_view s, std::size_t width)
{
    if (s.size() <= width)
        return std::string(s);
    std::size_t k = 0;
    while (k < width) {
        std::size_t step = IsLeadByte(static_cast<unsigned char>(s[k])) ? 2 : 1;
        if (k + step > width)
            break;
        k += step;
    }
    std::string out(s.substr(0, k));
    out.append(width - k, ' ');
    return out;
}

std::string FitToWidth(std::string_view s, std::size_t width)
{
    std::string out = CutToWidth(s, width);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

} // namespace kv::text
