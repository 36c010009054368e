#pragma once

#include "tamrixlib/api.h"

#include <array>
#include <cstdint>

namespace sobol {

struct TAMRIXLIB_API Matrices {
    static constexpr unsigned DIMENSION_COUNT = 1024;

    /// Entries per dimension: 32 direction numbers, highest bit first, then zeros.
    static constexpr unsigned SIZE = 52;

    /// The generator matrices, dimension after dimension.
    static const std::array<std::uint32_t, DIMENSION_COUNT * SIZE> matrices;
};

/// For finding the samples that fall into one cell when the first two dimensions are cut into 2^m by 2^m cells.
/// m goes from 1 to 25, and a cell is written as (x << m) | y.
using CellMatrices = std::array<std::array<std::uint64_t, Matrices::SIZE>, 26>;

/// Row m - 1, entry c: how bit 2m + c of a sample's index changes its cell.
TAMRIXLIB_API extern const CellMatrices vdc_sobol_matrices;

/// Row 25 - m, entry c: how bit c of the cell changes the low 2m bits of the index.
TAMRIXLIB_API extern const CellMatrices vdc_sobol_matrices_inv;

/// One coordinate, in [0, 1), of a point of the sequence.
inline float sample(std::uint32_t index, const unsigned dimension) {
    std::uint32_t bits = 0;
    for (unsigned entry = dimension * Matrices::SIZE; index != 0; index >>= 1, ++entry) {
        if (index & 1) {
            bits ^= Matrices::matrices[entry];
        }
    }
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

} // namespace sobol
