#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "horses/finderfilter.h"
#include "platform/look/silkspainter.h"
#include "records/ownerbreederfields.h"

// What the owner and breeder window shows of one BN (owner) or BR (breeder) line.
namespace kv::horses {

struct OwnerRecordView {
    bool valid = false;
    bool isOwner = false;
    std::string code;          // 6 characters for an owner, 8 for a breeder
    std::string caption;       // "馬主：" or "生産者：" + the name
    std::string nameText;      // the name with its corporate form, blanks cleaned
    std::string nameCaption;   // its first 46 bytes
    std::string nameHint;      // code ":" name " (" kana ")"
    std::string silksHint;     // the silks text cleaned; empty for a breeder
    std::string silksCode;     // ParseSilks of it; empty: no picture
    records::OwnerBreederFields fields;
};

// The view of a BN or BR line, told apart by its first two characters (anything but "BN" is
// read as a breeder). A line that does not parse gives valid false.
[[nodiscard]] OwnerRecordView ReadOwnerRecord(std::string_view line);

// The kana name for a hint: when the field holds a half-width blank, its blanks are removed and
// one blank goes back where the first one stood (family and given name); else unchanged.
[[nodiscard]] std::string KanaHintName(std::string_view kana);

// Period 0 this year, 1 career: "%8d万円 / %8d万円 計%8d万円" of the main prize, the added prize
// and their sum (10,000 yen), and "%6d/%6d/..." of the six placing counts.
[[nodiscard]] std::string PrizeText(const records::OwnerBreederFields &fields, int period);
[[nodiscard]] std::string PlacingsText(const records::OwnerBreederFields &fields, int period);

// The horse list's search for the owner's horses or the breeder's: "新規00", the ages, the owner
// or breeder, the update condition (現役 always, 抹消 and, for a breeder, 産駒 as checked).
[[nodiscard]] std::vector<std::string> OwnerListSearch(const OwnerRecordView &view, const FinderFilter &filter);

// The owner's silks picture: the jacket of `code` on a ground from green (0, 160, 0) at the top
// to white at the bottom, framed in black. A body pattern above 43 is none here.
[[nodiscard]] look::SilksPicture OwnerSilksPicture(std::string_view code);

} // namespace kv::horses
