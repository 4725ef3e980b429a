#include "engine/dense_solve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace remez {

bool solveDense(std::vector<double>& a, std::vector<double>& b, int n) {
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::fabs(a[static_cast<size_t>(r * n + c)]) > std::fabs(a[static_cast<size_t>(pivot * n + c)])) {
                pivot = r;
            }
        }
        if (!(a[static_cast<size_t>(pivot * n + c)] != 0)) return false;
        if (pivot != c) {
            for (int k = 0; k < n; ++k) {
                std::swap(a[static_cast<size_t>(c * n + k)], a[static_cast<size_t>(pivot * n + k)]);
            }
            std::swap(b[static_cast<size_t>(c)], b[static_cast<size_t>(pivot)]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double m = a[static_cast<size_t>(r * n + c)] / a[static_cast<size_t>(c * n + c)];
            for (int k = c; k < n; ++k) a[static_cast<size_t>(r * n + k)] -= m * a[static_cast<size_t>(c * n + k)];
            b[static_cast<size_t>(r)] -= m * b[static_cast<size_t>(c)];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        double s = b[static_cast<size_t>(c)];
        for (int k = c + 1; k < n; ++k) s -= a[static_cast<size_t>(c * n + k)] * b[static_cast<size_t>(k)];
        b[static_cast<size_t>(c)] = s / a[static_cast<size_t>(c * n + c)];
    }
    return std::all_of(b.begin(), b.end(), [](double z) { return std::isfinite(z); });
}

}  // namespace remez
