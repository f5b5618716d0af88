// Finds the Vgrid's zones that overlap a rectangle without walking the whole
// list: a uniform grid of cells over the zones' bounds, each cell listing the
// zones that reach into it, rebuilt in one pass when the list has changed.
// Zones that would span many cells are kept apart and always tested.
#include "toolkit/controls/vgrid_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Holds the grid's geometry, a table of cell offsets with the zone lists they point into, the list
// of large zones, and per-query scratch; all tables are rebuilt together by Build and freed
// together by FreeTables.
struct VgridZoneIndex {
    int built;
    uint32_t zoneCount;  // zones when built
    int64_t originX;
    int64_t originY;
    int64_t cellWidth;
    int64_t cellHeight;
    int32_t columns;
    int32_t rows;
    // Cell c's zones are entries[cellStart[c]] up to, but not including, entries[cellStart[c +
    // 1]], so the last offset equals the total number of entries.
    uint32_t* cellStart;  // columns * rows + 1 offsets into entries
    uint32_t* entries;    // zone indices (from 1), cell after cell
    uint32_t* large;      // zones spanning more than kLargeZoneCells cells
    uint32_t largeCount;
    // A zone is skipped when its stamp equals the current stamp; stamps are reset to zero whenever
    // the index is built, and queries start counting from 1.
    uint32_t* stamps;  // per zone: the query that last met it, so each is tested once
    uint32_t stamp;
    uint32_t* found;
    // FreeTables and Build leave this alone, so a cache keyed on it, such as the reader's view
    // order, sees every change even across rebuilds.
    uint32_t generation;  // one more at each change of the list
};

namespace {

// Caps each axis, so a grid has at most 65536 cells however many zones there are.
constexpr int32_t kMaximumCellsPerAxis = 256;
constexpr int64_t kLargeZoneCells = 64;

struct CellSpan {
    int32_t column0;
    int32_t column1;
    int32_t row0;
    int32_t row1;
};

// Rounds toward negative infinity, where C++ division rounds toward zero: -3 / 2 gives -2, not -1.
// Points left of or above the origin therefore fall in negative cells, which ClampCell then moves
// to cell 0. The divisor is a cell size, which is at least 1.
int64_t FloorDivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int32_t ClampCell(int64_t cell, int32_t count) {
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(cell, 0), count - 1));
}

// The cells holding the points [left, right) x [top, bottom); points outside
// the grid belong to its edge cells, so every overlap shares a cell.
CellSpan SpanOf(const VgridZoneIndex* index, int64_t left, int64_t top, int64_t right,
                int64_t bottom) {
    CellSpan span;
    span.column0 = ClampCell(FloorDivide(left - index->originX, index->cellWidth), index->columns);
    // Right and bottom are exclusive, hence the minus one: with origin 0 and cell width 10, [5,
    // 20) spans columns 0 to 1, not 0 to 2.
    span.column1 =
        ClampCell(FloorDivide(right - 1 - index->originX, index->cellWidth), index->columns);
    span.row0 = ClampCell(FloorDivide(top - index->originY, index->cellHeight), index->rows);
    span.row1 = ClampCell(FloorDivide(bottom - 1 - index->originY, index->cellHeight), index->rows);
    return span;
}

int64_t CellCount(const CellSpan& span) {
    return static_cast<int64_t>(span.column1 - span.column0 + 1) * (span.row1 - span.row0 + 1);
}

// Zones without area are never put in a cell or the large list, so queries never return them.
bool HasArea(const VgridZone* zone) {
    return zone->left < zone->right && zone->top < zone->bottom;
}

// The pointers are nulled so that a later FreeTables, as in DestroyZoneIndex after a failed Build,
// frees nothing twice.
void FreeTables(VgridZoneIndex* index) {
    std::free(index->cellStart);
    std::free(index->entries);
    std::free(index->large);
    std::free(index->stamps);
    std::free(index->found);
    index->cellStart = nullptr;
    index->entries = nullptr;
    index->large = nullptr;
    index->stamps = nullptr;
    index->found = nullptr;
    index->largeCount = 0;
    index->built = 0;
}

// About one cell per zone, shaped like the zones' bounds.
void ChooseGrid(VgridZoneIndex* index, int64_t width, int64_t height, uint32_t zones) {
    // Height is never 0 here: Build's bounds are at least 1 by 1 when no zone has area, and
    // strictly positive otherwise.
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    const double columns = std::sqrt(static_cast<double>(zones) * aspect);
    index->columns = static_cast<int32_t>(
        std::min<double>(std::max<double>(std::round(columns), 1.0), kMaximumCellsPerAxis));
    // Example: 10000 zones over 2000 by 500 gives 200 columns, then 50 rows, then cells of 10 by
    // 10. With no zones, both counts become 1.
    const double rows = static_cast<double>(zones) / index->columns;
    index->rows = static_cast<int32_t>(
        std::min<double>(std::max<double>(std::round(rows), 1.0), kMaximumCellsPerAxis));
    // Rounded up, so columns times cell width covers the whole width and no zone's far edge lands
    // past the last cell.
    index->cellWidth = std::max<int64_t>(1, (width + index->columns - 1) / index->columns);
    index->cellHeight = std::max<int64_t>(1, (height + index->rows - 1) / index->rows);
}

int Build(VgridZoneIndex* index, DynamicArray* zones) {
    FreeTables(index);
    const uint32_t count = ArrayCount(zones);
    // These starting values are used only when no zone has area; otherwise the first zone with
    // area replaces them.
    int64_t left = 0, top = 0, right = 1, bottom = 1;
    bool any = false;
    for (uint32_t k = 1; k <= count; ++k) {
        const auto* zone = static_cast<const VgridZone*>(ArrayGet(zones, k));
        if (!HasArea(zone)) {
            continue;
        }
        if (!any) {
            left = zone->left, top = zone->top, right = zone->right, bottom = zone->bottom;
            any = true;
        }
        left = std::min<int64_t>(left, zone->left);
        top = std::min<int64_t>(top, zone->top);
        right = std::max<int64_t>(right, zone->right);
        bottom = std::max<int64_t>(bottom, zone->bottom);
    }
    index->originX = left;
    index->originY = top;
    // Sized by all zones, including those without area, which only affects how fine the grid is.
    ChooseGrid(index, right - left, bottom - top, count);
    const size_t cells = static_cast<size_t>(index->columns) * index->rows;

    index->cellStart = static_cast<uint32_t*>(std::calloc(cells + 1, sizeof(uint32_t)));
    // Every per-zone table has count + 1 slots because zone indices start at 1; slot 0 is never
    // used.
    index->stamps = static_cast<uint32_t*>(std::calloc(count + 1, sizeof(uint32_t)));
    // One slot per zone is enough: the stamps let each zone be recorded at most once per query.
    index->found = static_cast<uint32_t*>(std::malloc((count + 1) * sizeof(uint32_t)));
    index->large = static_cast<uint32_t*>(std::malloc((count + 1) * sizeof(uint32_t)));
    if (index->cellStart == nullptr || index->stamps == nullptr || index->found == nullptr ||
        index->large == nullptr) {
        FreeTables(index);
        return 0;
    }
    // First pass counts each cell's zones, second pass places them.
    uint64_t total = 0;
    // Counts go one slot ahead (cell + 1), so the prefix sum below turns them into start offsets.
    for (uint32_t k = 1; k <= count; ++k) {
        const auto* zone = static_cast<const VgridZone*>(ArrayGet(zones, k));
        if (!HasArea(zone)) {
            continue;
        }
        const CellSpan span = SpanOf(index, zone->left, zone->top, zone->right, zone->bottom);
        // A zone spread over more than 64 cells would fill many lists; it goes to the large list,
        // which each query tests in full.
        if (CellCount(span) > kLargeZoneCells) {
            index->large[index->largeCount++] = k;
            continue;
        }
        for (int32_t row = span.row0; row <= span.row1; ++row) {
            for (int32_t column = span.column0; column <= span.column1; ++column) {
                ++index->cellStart[static_cast<size_t>(row) * index->columns + column + 1];
            }
        }
        total += static_cast<uint64_t>(CellCount(span));
    }
    for (size_t cell = 1; cell <= cells; ++cell) {
        index->cellStart[cell] += index->cellStart[cell - 1];
    }
    index->entries = static_cast<uint32_t*>(std::malloc((total + 1) * sizeof(uint32_t)));
    // Write cursors, one per cell, starting at each cell's offset; after the second pass each one
    // ends at the next cell's offset.
    uint32_t* next = static_cast<uint32_t*>(std::malloc((cells + 1) * sizeof(uint32_t)));
    if (index->entries == nullptr || next == nullptr) {
        std::free(next);
        FreeTables(index);
        return 0;
    }
    std::memcpy(next, index->cellStart, cells * sizeof(uint32_t));
    // This pass must skip exactly the zones the first pass skipped, or the cursors would run past
    // the counts. Because k rises, each cell's list is ascending.
    for (uint32_t k = 1; k <= count; ++k) {
        const auto* zone = static_cast<const VgridZone*>(ArrayGet(zones, k));
        if (!HasArea(zone)) {
            continue;
        }
        const CellSpan span = SpanOf(index, zone->left, zone->top, zone->right, zone->bottom);
        if (CellCount(span) > kLargeZoneCells) {
            continue;
        }
        for (int32_t row = span.row0; row <= span.row1; ++row) {
            for (int32_t column = span.column0; column <= span.column1; ++column) {
                index->entries[next[static_cast<size_t>(row) * index->columns + column]++] = k;
            }
        }
    }
    std::free(next);
    index->zoneCount = count;
    index->stamp = 0;
    index->built = 1;
    return 1;
}

// Records a candidate once per query when it really overlaps.
void Meet(VgridZoneIndex* index, DynamicArray* zones, uint32_t zoneIndex, const RECT* area,
          uint32_t* foundCount) {
    // A zone reaching into several cells of the query is met once per cell; only the first meeting
    // tests it.
    if (index->stamps[zoneIndex] == index->stamp) {
        return;
    }
    index->stamps[zoneIndex] = index->stamp;
    const auto* zone = static_cast<const VgridZone*>(ArrayGet(zones, zoneIndex));
    if (zone != nullptr && ZoneOverlaps(zone, area)) {
        index->found[(*foundCount)++] = zoneIndex;
    }
}

}  // namespace

VgridZoneIndex* CreateZoneIndex() {
    return static_cast<VgridZoneIndex*>(std::calloc(1, sizeof(VgridZoneIndex)));
}

void DestroyZoneIndex(VgridZoneIndex* index) {
    if (index != nullptr) {
        FreeTables(index);
        std::free(index);
    }
}

// Only marks the tables stale; the rebuild waits until the next query.
void ZoneIndexChanged(VgridZoneIndex* index) {
    index->built = 0;
    ++index->generation;
}

uint32_t ZoneIndexGeneration(const VgridZoneIndex* index) {
    return index->generation;
}

int32_t ZoneIndexQuery(VgridZoneIndex* index, DynamicArray* zones, const RECT* area,
                       const uint32_t** found) {
    // A change in count also forces a rebuild, even if ZoneIndexChanged was not called.
    if (!index->built || index->zoneCount != ArrayCount(zones)) {
        if (!Build(index, zones)) {
            return -1;
        }
    }
    *found = index->found;
    // found is set before this early return, so callers get a valid pointer even when nothing is
    // found.
    if (index->zoneCount == 0 || area->left >= area->right || area->top >= area->bottom) {
        return 0;
    }
    // When the counter wraps to 0, stamps left over from earlier queries could equal the new value
    // and hide zones, so all stamps are cleared and counting restarts at 1.
    if (++index->stamp == 0) {
        std::memset(index->stamps, 0, (index->zoneCount + 1) * sizeof(uint32_t));
        index->stamp = 1;
    }
    uint32_t count = 0;
    // The query is clamped to the edge cells just as the zones were, so an area outside the grid
    // still meets the zones that reach it.
    const CellSpan span = SpanOf(index, area->left, area->top, area->right, area->bottom);
    for (int32_t row = span.row0; row <= span.row1; ++row) {
        for (int32_t column = span.column0; column <= span.column1; ++column) {
            const size_t cell = static_cast<size_t>(row) * index->columns + column;
            for (uint32_t e = index->cellStart[cell]; e < index->cellStart[cell + 1]; ++e) {
                Meet(index, zones, index->entries[e], area, &count);
            }
        }
    }
    // Large zones are tested on every query, whatever cells it covers.
    for (uint32_t k = 0; k < index->largeCount; ++k) {
        Meet(index, zones, index->large[k], area, &count);
    }
    // Callers paint and hit-test in list order.
    std::sort(index->found, index->found + count);
    return static_cast<int32_t>(count);
}
