#include "interp/uniform_grid.h"

void fillUniformGrid(double a, double b, int32_t n, double* g) {
    if (n < 1) return;
    const int32_t intervals = n - 1;
    const double h = (b - a) / static_cast<double>(intervals);
    g[0] = a;
    for (int32_t k = 1; k < n - 1; ++k) g[k] = g[k - 1] + h;
    g[n - 1] = b;
}
