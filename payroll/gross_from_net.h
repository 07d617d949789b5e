#pragma once
// Gross salary from a desired net salary: a first trial from the net, then steps of 0.01 down
// while the net of the trial is above the desired one.
#include <functional>
#include <vector>

namespace kolv::payroll {

struct GrossFromNet {
    double salary = 0.0;        // the last trial: the salary to put into ZAPLATA
    std::vector<double> trials; // every salary tried, in order
};

// NET: the desired net (ZAPLATA_NETNA). The first trial is NET / 0.7839, divided by
// (KLAS / 100 + 1) when the class bonus applies (PR_VR_DANE = 1); while the net of the trial
// (NET_FOR: the pass run with that salary, its SUMA_POLUCH) is above NET, at most ten steps of
// 0.01 down follow, stopping as soon as the net rounded to 2 decimals is not above NET rounded.
GrossFromNet grossFromNet(double net, bool classBonus, double klas,
                          const std::function<double(double)>& netFor);

} // namespace kolv::payroll
