// Quaternion and matrix arithmetic.
#include "engine/core/math.h"

namespace lk {

// Builds, combines and applies quaternion turns and column-major affine matrices. In both types a
// product applies its right-hand factor first; euler relies on this for its order of turns.
// Mat4::trs gets its axes from Quat::rotate. eulerAngles goes back from a quaternion to angles and
// inverseAffine undoes a matrix, each with a separate branch for input its general formula cannot
// handle.
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // Applied about Z first, then X, then Y (all about the parent's axes).
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 f = from.normalized();
    Vec3 t = to.normalized();
    float d = f.dot(t);
    if (d >= 1.0f - 1e-7f) return identity();
    if (d <= -1.0f + 1e-7f) {
        // Opposite directions: turn half way round an axis perpendicular to `from`.
        Vec3 axis = Vec3{1, 0, 0}.cross(f);
        // `from` lies along X here, so its cross product with X is almost zero and gives no axis;
        // Y does.
        if (axis.sqrMagnitude() < 1e-8f) axis = Vec3{0, 1, 0}.cross(f);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = f.cross(t);
    // With angle A, c has length sin A and 1 + d is 1 + cos A, which is the wanted quaternion
    // times 2 cos(A/2); normalizing removes that factor. For X onto Y, (0, 0, 1, 1) becomes (0, 0,
    // 0.707, 0.707).
    Quat q{c.x, c.y, c.z, 1.0f + d};
    return q.normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// For a unit quaternion this equals q * v * inverse(q), with two cross products instead of two
// full quaternion products.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

static float wrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
    if (r < 0) r += 360.0f;
    // Rounding noise around zero should read as 0: -0.00005 has become about 359.99995 by now.
    // This also keeps a sum that rounds up to 360 out of the result.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Qy * Qx * Qz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold the Z turn into Y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        // Both arguments carry the factor cos X, which cancels in atan2 but nears zero towards 90
        // degrees. The branch above therefore takes over from about 89.74 degrees.
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Mat4 Mat4::trs(Vec3 t, const Quat& r, Vec3 s) {
    Mat4 out;
    // Each column is a turned axis times its scale, so a point is scaled first, then turned, then
    // moved.
    Vec3 cx = r.rotate({1, 0, 0}) * s.x;
    Vec3 cy = r.rotate({0, 1, 0}) * s.y;
    Vec3 cz = r.rotate({0, 0, 1}) * s.z;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            // Row r of the left matrix times column c of the right one; the element at row r,
            // column c is m[c * 4 + r].
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + r] * o.m[c * 4 + k];
            out.m[c * 4 + r] = sum;
        }
    }
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation in m[12] to m[14], so directions and offsets are turned and scaled
// but not moved.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 out;
    // For a matrix from trs the determinant is the product of the three scales: a uniform scale of
    // 1e-7 gives 1e-21 and counts as collapsed.
    if (std::fabs(det) < 1e-20f) {
        // A collapsed transform (zero scale): map everything onto its origin.
        for (float& v : out.m) v = 0;
        out.m[15] = 1;
        return out;
    }
    float inv = 1.0f / det;
    float r00 = A * inv, r01 = -(b * i - c * h) * inv, r02 = (b * f - c * e) * inv;
    float r10 = B * inv, r11 = (a * i - c * g) * inv, r12 = -(a * f - c * d) * inv;
    float r20 = C * inv, r21 = -(a * h - b * g) * inv, r22 = (a * e - b * d) * inv;
    out.m[0] = r00, out.m[4] = r01, out.m[8] = r02;
    out.m[1] = r10, out.m[5] = r11, out.m[9] = r12;
    out.m[2] = r20, out.m[6] = r21, out.m[10] = r22;
    out.m[3] = out.m[7] = out.m[11] = 0;
    Vec3 t = translation();
    // Undoing p' = R * p + t gives p = R⁻¹ * p' - R⁻¹ * t, so the new translation is the old one
    // through the inverted 3x3 part, negated.
    out.m[12] = -(r00 * t.x + r01 * t.y + r02 * t.z);
    out.m[13] = -(r10 * t.x + r11 * t.y + r12 * t.z);
    out.m[14] = -(r20 * t.x + r21 * t.y + r22 * t.z);
    out.m[15] = 1;
    return out;
}

}  // namespace lk
