#include "records/jv_hr.h"

#include "records/recordfields.h"

namespace kv::records {

namespace {

struct Group {
    std::size_t first;
    std::size_t count;
};

// Where each ticket kind's entries lie in the payout array, in TicketKind order.
constexpr Group kGroups[] = {{0, 3}, {3, 5}, {8, 3}, {11, 3}, {14, 7}, {21, 6}, {27, 3}, {30, 6}};

} // namespace

JV_HR::JV_HR(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, HrLayout()))
        return;
    runnerCount = registeredCount != 0 ? registeredCount : starterCount;
}

std::span<const PayoutEntry> JV_HR::payouts(TicketKind kind) const
{
    const Group &g = kGroups[static_cast<std::size_t>(kind)];
    return std::span<const PayoutEntry>(payout).subspan(g.first, g.count);
}

} // namespace kv::records
