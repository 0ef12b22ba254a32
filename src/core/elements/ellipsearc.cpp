#include "ellipsearc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vns {

namespace {

constexpr double kRadian = std::numbers::pi / 180;

} // namespace

TEllipseArc::TEllipseArc(double rx, double ry, double beginDegrees, double endDegrees)
    : m_begin(beginDegrees), m_step(0)
{
    const double span = std::max(0.0, endDegrees - beginDegrees);
    const int steps = std::max(8, int(std::ceil(span)));
    m_step = span / steps;
    m_cumulative.assign(size_t(steps) + 1, 0.0);
    if (span <= 0)
        return;
    // The speed |d(x, y)/dt| at every half step, the angle advanced by a rotation.
    const double half = m_step / 2 * kRadian;
    const double ch = std::cos(half);
    const double sh = std::sin(half);
    double c = std::cos(beginDegrees * kRadian);
    double s = std::sin(beginDegrees * kRadian);
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    auto speed = [&] { return std::sqrt(rx2 * s * s + ry2 * c * c); };
    auto advance = [&] {
        const double nc = c * ch - s * sh;
        s = s * ch + c * sh;
        c = nc;
    };
    double left = speed();
    const double weight = m_step * kRadian / 6;
    for (int i = 0; i < steps; ++i) {
        advance();
        const double mid = speed();
        advance();
        const double right = speed();
        m_cumulative[size_t(i) + 1] = m_cumulative[size_t(i)] + weight * (left + 4 * mid + right);
        left = right;
    }
}

double TEllipseArc::angleAt(double s) const
{
    if (length() <= 0)
        return m_begin;
    s = std::clamp(s, 0.0, length());
    const auto above = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), s);
    const int steps = int(m_cumulative.size()) - 1;
    const int i = std::clamp(int(above - m_cumulative.begin()) - 1, 0, steps - 1);
    const double from = m_cumulative[size_t(i)];
    const double piece = m_cumulative[size_t(i) + 1] - from;
    const double share = piece > 0 ? (s - from) / piece : 0;
    return m_begin + m_step * (i + share);
}

double TEllipseArc::normalDegrees(double rx, double ry, double tDegrees)
{
    const double t = tDegrees * kRadian;
    // The gradient of x²/rx² + y²/ry² points outward: (cos t / rx, sin t / ry) ~ (ry cos t, rx sin t).
    return std::atan2(rx * std::sin(t), ry * std::cos(t)) / kRadian;
}

double TEllipseArc::lengthBetween(double rx, double ry, double fromDegrees, double toDegrees)
{
    if (toDegrees < fromDegrees)
        std::swap(fromDegrees, toDegrees);
    return TEllipseArc(rx, ry, fromDegrees, toDegrees).length();
}

} // namespace vns
