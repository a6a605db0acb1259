/*
 * Inverts a 2D transform; a determinant near zero yields a default Affine instead of a division.
 */
#include "engine/types.h"

#include <cmath>

namespace engine {

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        return {};
    }
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Scale 2 with tx 10 gives -20 / 4 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace engine
