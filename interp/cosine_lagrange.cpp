#include "interp/cosine_lagrange.h"

#include <cmath>

void evalCosineLagrange(const double* x, int32_t m, const double* w, const double* y, int32_t n, double* r) {
    for (int32_t i = 0; i < m; ++i) {
        double s = 0.0;
        if (n >= 1) {
            // A cosine depends on its argument alone, so computing it once
            // per evaluation point gives the same bits as every step.
            const double cx = n >= 2 ? std::cos(x[i]) : 0.0;
            for (int32_t j = 0; j < n; ++j) {
                const double cj = n >= 2 ? std::cos(w[j]) : 0.0;
                double p = 1.0;
                for (int32_t k = 0; k < n; ++k) {
                    if (k == j) continue;
                    const double ck = std::cos(w[k]);
                    const double t = (cx - ck) * p;
                    p = t / (cj - ck);
                }
                s = s + p * y[j];
            }
        }
        r[i] = s;
    }
}
