#pragma once
// Small helpers the payroll rules share.
#include <cmath>
#include <initializer_list>

namespace kolv::payroll {

// "Taken as a whole number": the nearest integer, halves away from zero.
inline int wholeNumber(double v) {
    return static_cast<int>(std::lround(v));
}

inline bool oneOf(int v, std::initializer_list<int> set) {
    for (int x : set)
        if (x == v)
            return true;
    return false;
}

} // namespace kolv::payroll
