#include "dsp/TanhCurve.h"

#include <cmath>

namespace
{
// The minimax fit in y: tanh y = y P (y^2) / Q (y^2) for |y| <= 8 within 2.4e-7, and 1 - tanh 8
// is 2.3e-7; float arithmetic adds less than 2.5e-7.
constexpr double fitLimit = 8.0;
constexpr double fitP[] { 0.12907081842422485, 0.0029313163831830025, 1.1220438864256721e-05 };
constexpr double fitQ[] { 0.4624026417732239, 0.023734260350465775, 0.00023591439821757376, 2.393595366356749e-07 };
} // namespace

// P (y^2) = P (drive^2 x^2): the coefficient of z^n takes drive^(2n).
TanhCurve::TanhCurve (float drive)
    : limit ((float) (fitLimit / drive)),
      p1 ((float) (fitP[0] * std::pow (drive, 2))),
      p2 ((float) (fitP[1] * std::pow (drive, 4))),
      p3 ((float) (fitP[2] * std::pow (drive, 6))),
      q1 ((float) (fitQ[0] * std::pow (drive, 2))),
      q2 ((float) (fitQ[1] * std::pow (drive, 4))),
      q3 ((float) (fitQ[2] * std::pow (drive, 6))),
      q4 ((float) (fitQ[3] * std::pow (drive, 8)))
{
}
