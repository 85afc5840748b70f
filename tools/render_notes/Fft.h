#pragma once

#include <complex>
#include <vector>

namespace Quorvel::Tools {

/// In-place radix-2 discrete Fourier transform of a power-of-two length; the inverse is unscaled.
void Fft(std::vector<std::complex<double>>& values, bool inverse = false);

} // namespace Quorvel::Tools
