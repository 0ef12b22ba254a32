#pragma once

// Arc length along an ellipse x = rx cos t, y = ry sin t (t in degrees, clockwise on the screen).
//   TEllipseArc arc(rx, ry, 160, 385);
//   arc.length();                 // the whole arc from 160 to 385 degrees
//   arc.angleAt(arc.length() / 2) // the angle where half of it lies behind
//   TEllipseArc::normalDegrees(rx, ry, t)   // direction of the outward normal at t
// The length is integrated numerically by Simpson's rule on steps of at most one degree (the
// sines and cosines by rotation, so a table costs a square root per point); between two steps the
// length grows linearly to far below a hundredth of a pixel.

#include <vector>

namespace vns {

class TEllipseArc {
public:
    // begin <= end; the half axes' signs do not matter.
    TEllipseArc(double rx, double ry, double beginDegrees, double endDegrees);

    double length() const { return m_cumulative.back(); }
    // The angle (degrees) at which the arc from the beginning has length s; s is kept inside
    // the arc.
    double angleAt(double s) const;

    // Direction (degrees, clockwise from 3 o'clock) of the outward normal at angle t.
    static double normalDegrees(double rx, double ry, double tDegrees);
    // Length of the arc between two angles (degrees).
    static double lengthBetween(double rx, double ry, double fromDegrees, double toDegrees);

private:
    double m_begin; // degrees
    double m_step;  // degrees per table step
    std::vector<double> m_cumulative;
};

} // namespace vns
