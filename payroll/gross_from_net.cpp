/*
 * Finds a gross salary for a desired net by starting from a fixed ratio of the net and stepping
 * down by 0.01, asking netFor for each trial's net.
 */
#include "payroll/gross_from_net.h"

#include "core/money.h"

namespace kolv::payroll {

GrossFromNet grossFromNet(double net, bool classBonus, double klas,
                          const std::function<double(double)>& netFor) {
    GrossFromNet out;
    double x = net / 0.7839;
    if (classBonus)
        x = x / (klas / 100 + 1);
    out.trials.push_back(x);
    if (netFor(x) > net) {
        for (int i = 0; i < 10; ++i) {
            x -= 0.01;
            out.trials.push_back(x);
            if (roundMoney(netFor(x)) <= roundMoney(net))
                break;
        }
    }
    out.salary = x;
    return out;
}

} // namespace kolv::payroll
