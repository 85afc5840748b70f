#pragma once

#include <cstddef>
#include <vector>

namespace Quorvel::Tools {

/// The straight line that fits points best by least squares.
struct LineFit {
    double slope = 0.0;
    double meanX = 0.0;
    double meanY = 0.0;

    /// Where the line lies at `x`.
    double At(double x) const { return meanY + slope * (x - meanX); }

    /// Fits y over x (same lengths, not empty); points that all share one x give a level line.
    static LineFit Of(const std::vector<double>& x, const std::vector<double>& y)
    {
        const double n = static_cast<double>(x.size());
        double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            sx += x[i];
            sy += y[i];
            sxx += x[i] * x[i];
            sxy += x[i] * y[i];
        }
        const double d = n * sxx - sx * sx;
        return {d > 0.0 ? (n * sxy - sx * sy) / d : 0.0, sx / n, sy / n};
    }
};

} // namespace Quorvel::Tools
