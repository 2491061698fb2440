// The record parsers over any line, and the index lines of the database's and the memo files.

#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"
#include "records/indexedlines.h"
#include "records/jv_av.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_cc.h"
#include "records/jv_ch.h"
#include "records/jv_hn.h"
#include "records/jv_hr.h"
#include "records/jv_jc.h"
#include "records/jv_krs.h"
#include "records/jv_ks.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/jv_se.h"
#include "records/jv_sk.h"
#include "records/jv_tc.h"
#include "records/jv_tk.h"
#include "records/jv_um.h"
#include "records/jv_we.h"
#include "records/jv_wh.h"
#include "records/jv_ys.h"
#include "records/memopath.h"
#include "records/textutil.h"

namespace {

using namespace kv::records;

// Building the record object is the whole exercise: its constructor gets the line, and the object
// dies at the end of its braces. Kinds 0 to 24 have a case each and 25 falls to the default, so a
// new record type needs its own case here and a higher limit in the caller. The JV_O1 to JV_O6
// constructors take a third argument, which gets the same flag.
void ParseAs(int kind, std::string_view line, bool full)
{
    switch (kind) {
    case 0: { JV_AV r(line, full); break; }
    case 1: { JV_BN r(line, full); break; }
    case 2: { JV_BR r(line, full); break; }
    case 3: { JV_CC r(line, full); break; }
    case 4: { JV_CH r(line, full); break; }
    case 5: { JV_HN r(line, full); break; }
    case 6: { JV_HR r(line, full); break; }
    case 7: { JV_JC r(line, full); break; }
    case 8: { JV_KRS r(line, full); break; }
    case 9: { JV_KS r(line, full); break; }
    case 10: { JV_O1 r(line, full, full); break; }
    case 11: { JV_O2 r(line, full, full); break; }
    case 12: { JV_O3 r(line, full, full); break; }
    case 13: { JV_O4 r(line, full, full); break; }
    case 14: { JV_O5 r(line, full, full); break; }
    case 15: { JV_O6 r(line, full, full); break; }
    case 16: { JV_RA r(line, full); break; }
    case 17: { JV_RC r(line, full); break; }
    case 18: { JV_SE r(line, full); break; }
    case 19: { JV_SK r(line, full); break; }
    case 20: { JV_TC r(line, full); break; }
    case 21: { JV_TK r(line, full); break; }
    case 22: { JV_UM r(line, full); break; }
    case 23: { JV_WE r(line, full); break; }
    case 24: { JV_WH r(line, full); break; }
    default: { JV_YS r(line, full); break; }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kv::fuzz::Input in = kv::fuzz::Take(data, size);
    // The low five bits choose the path: 0 to 25 a record parser, 26 to 31 the index lines below.
    // Bit 5 lies outside the remainder, so it switches `full` independently: 37 is 32 + 5, which
    // builds JV_HN with `full` true.
    const int kind = in.choice % 32;
    if (kind < 26) {
        for (const std::string &line : in.lines)
            ParseAs(kind, line, (in.choice & 32) != 0);
        return 0;
    }
    // Index lines: keys looked up in the first line, memo records found by their own keys.
    const IndexedLines indexed = IndexedLines::FromBytes(std::string(in.text));
    const std::string_view kindText = (in.choice & 1) != 0 ? "RM" : "MM";
    for (const std::string &line : in.lines) {
        // The key is taken from the line itself, then looked up both in the plain list and in the
        // index built from the same bytes. The results are dropped, not compared.
        const std::string key = MemoRecordKey(kindText, line);
        (void)FindMemoRecord(in.lines, kindText, key);
        (void)FindMemoRecord(indexed, kindText, key);
        if (!in.lines.empty())
            (void)IndexOfKey(in.lines.front(), line.substr(0, 11));
    }
    // Reads each entry by its position as well, whether or not a key led to it.
    for (std::size_t i = 0; i < indexed.size(); ++i)
        (void)indexed[i];
    return 0;
}
