#include "horses/recordtexts.h"

#include "platform/text/fixedtext.h"
#include "records/textutil.h"

namespace kv::horses {

std::string ShownText(std::string_view field)
{
    return records::TrimRight(text::FullWidthSpacesToHalf(field));
}

std::optional<look::Rgb> SexFrameColour(int sexCode)
{
    switch (sexCode) {
    case 1: return look::Rgb{0, 0, 255};
    case 2: return look::Rgb{255, 0, 0};
    case 3: return look::Rgb{0, 128, 0};
    default: return std::nullopt;
    }
}

} // namespace kv::horses
