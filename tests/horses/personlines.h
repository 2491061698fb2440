#pragma once

#include <array>
#include <cstdio>
#include <string>

// Count blocks as the master records hold them: six 6-digit counts, 1st to 6th or lower.
inline std::string Finishes(const std::array<int, 6> &c)
{
    std::string s;
    char buf[8];
    for (int n : c) {
        std::snprintf(buf, sizeof buf, "%06d", n);
        s += buf;
    }
    return s;
}
