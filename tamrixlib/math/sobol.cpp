#include "tamrixlib/math/sobol.h"

#include <algorithm>
#include <bit>
#include <utility>

// The primitive polynomials and initial direction numbers of Joe and Kuo (2008), as Boost publishes them.
#include <boost/random/detail/sobol_table.hpp>

namespace sobol {

namespace {

using PublishedTable = boost::random::detail::qrng_tables::sobol;

/// Direction numbers as binary fractions of 64 bits.
using Directions = std::array<std::uint64_t, Matrices::SIZE>;

constexpr int STORED_DIRECTIONS = 32;
constexpr int FINEST_GRID = 25;

Directions getDirections(const unsigned dimension) {
    Directions v = {};
    const unsigned polynomial = dimension == 0 ? 0 : PublishedTable::polynomial(dimension - 1);
    const unsigned degree = dimension == 0 ? Matrices::SIZE : std::bit_width(polynomial) - 1;
    for (unsigned k = 0; k < degree; ++k) {
        const std::uint64_t initial = dimension == 0 ? 1 : PublishedTable::minit(dimension - 1, k);
        v[k] = initial << (63 - k);
    }
    for (unsigned k = degree; k < Matrices::SIZE; ++k) {
        v[k] = v[k - degree] >> degree;
        for (unsigned back = 1; back <= degree; ++back) {
            if (polynomial >> (degree - back) & 1) {
                v[k] ^= v[k - back];
            }
        }
    }
    return v;
}

auto makeGeneratorMatrices() {
    std::array<std::uint32_t, Matrices::DIMENSION_COUNT* Matrices::SIZE> result = {};
    for (unsigned dimension = 0; dimension < Matrices::DIMENSION_COUNT; ++dimension) {
        const Directions directions = getDirections(dimension);
        for (int k = 0; k < STORED_DIRECTIONS; ++k) {
            result[dimension * Matrices::SIZE + k] = static_cast<std::uint32_t>(directions[k] >> 32);
        }
    }
    return result;
}

/// For each bit of an index, the cell of the 2^m by 2^m grid that it contributes.
Directions getCellsOfIndexBits(const int m) {
    const Directions x = getDirections(0);
    const Directions y = getDirections(1);
    Directions cells;
    for (unsigned k = 0; k < Matrices::SIZE; ++k) {
        cells[k] = x[k] >> (64 - m) << m | y[k] >> (64 - m);
    }
    return cells;
}

/// Gauss-Jordan elimination on a bit matrix given by its first `size` columns.
Directions invert(Directions columns, const int size) {
    Directions inverse = {};
    for (int i = 0; i < size; ++i) {
        inverse[i] = std::uint64_t(1) << i;
    }
    for (int bit = 0; bit < size; ++bit) {
        int pivot = bit;
        while (!(columns[pivot] >> bit & 1)) {
            ++pivot;
        }
        std::swap(columns[bit], columns[pivot]);
        std::swap(inverse[bit], inverse[pivot]);
        for (int i = 0; i < size; ++i) {
            if (i != bit && (columns[i] >> bit & 1)) {
                columns[i] ^= columns[bit];
                inverse[i] ^= inverse[bit];
            }
        }
    }
    return inverse;
}

CellMatrices makeCellMatrices() {
    CellMatrices result = {};
    for (int m = 1; m <= FINEST_GRID; ++m) {
        const Directions cells = getCellsOfIndexBits(m);
        std::copy(cells.begin() + 2 * m, cells.end(), result[m - 1].begin());
    }
    return result;
}

CellMatrices makeInverseCellMatrices() {
    CellMatrices result = {};
    for (int m = 1; m <= FINEST_GRID; ++m) {
        result[FINEST_GRID - m] = invert(getCellsOfIndexBits(m), 2 * m);
    }
    return result;
}

} // namespace

const std::array<std::uint32_t, Matrices::DIMENSION_COUNT* Matrices::SIZE> Matrices::matrices = makeGeneratorMatrices();
const CellMatrices vdc_sobol_matrices = makeCellMatrices();
const CellMatrices vdc_sobol_matrices_inv = makeInverseCellMatrices();

} // namespace sobol
