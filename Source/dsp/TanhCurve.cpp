#include "dsp/TanhCurve.h"

namespace
{
// The minimax fit in y: tanh y = y P (y^2) / Q (y^2) for |y| <= 8 within 2.4e-7, and 1 - tanh 8
// is 2.3e-7; float arithmetic adds less than 2.5e-7.
constexpr double fitLimit = 8.0;
constexpr double fitP[] { 0.12907081842422485, 0.0029313163831830025, 1.1220438864256721e-05 };
constexpr double fitQ[] { 0.4624026417732239, 0.023734260350465775, 0.00023591439821757376, 2.393595366356749e-07 };

/** A coefficient of z^n with the drive folded in: P (y^2) = P (drive^2 x^2) multiplies it by
    drive^(2n). Plain products: std::pow showed in the stage's profile, once per block. */
float withDrive (double coefficient, float drive, int n)
{
    const double squared = (double) drive * drive;
    for (int i = 0; i < n; ++i)
        coefficient *= squared;
    return (float) coefficient;
}
} // namespace

TanhCurve::TanhCurve (float drive)
    : limit ((float) (fitLimit / drive)),
      p1 (withDrive (fitP[0], drive, 1)),
      p2 (withDrive (fitP[1], drive, 2)),
      p3 (withDrive (fitP[2], drive, 3)),
      q1 (withDrive (fitQ[0], drive, 1)),
      q2 (withDrive (fitQ[1], drive, 2)),
      q3 (withDrive (fitQ[2], drive, 3)),
      q4 (withDrive (fitQ[3], drive, 4))
{
}
