/*
 * Copies the sieve's followed residues and sorts the copy; a FollowedSegment's positions count in
 * Followed's own order, not this one.
 */
#include "records/device/followed_glides.h"

#include <algorithm>

std::vector<FollowedResidue> FollowedByResidue(const GlideSieve& sieve) {
    std::vector<FollowedResidue> followed(sieve.Followed().begin(), sieve.Followed().end());
    std::sort(followed.begin(), followed.end(),
              [](const FollowedResidue& x, const FollowedResidue& y) { return x.residue < y.residue; });
    return followed;
}
