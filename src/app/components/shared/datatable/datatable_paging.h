#pragma once

#include <QList>

/*
 * The pagination bar's content as a pure rule: which arrows, page buttons and
 * gaps stand between the two arrows for a current page and a page count. The
 * bar draws exactly these items; tests read them without any widget.
 */
struct DatatablePageItem
{
    enum class Kind { previous, page, gap, next };

    Kind kind = Kind::page;
    // Where a tap goes (arrows: the page before or after); 0 for a gap.
    int page = 0;
    bool highlighted = false;
    // Arrows only: false draws the arrow grey and inert.
    bool enabled = true;

    bool operator==(const DatatablePageItem &) const = default;
};

namespace DatatablePaging {

// Pages needed for totalRows at rowsPerPage, rounded up. Fewer than one row
// per page leaves the count undefined; it is then 0 rather than a division by
// zero, and a negative total also gives 0.
int totalPages(int totalRows, int rowsPerPage);

// The bar from the previous arrow to the next arrow. Page 1 is always there;
// the last page when there is more than one; at most three middle pages with
// a gap before or after them once there are more than five pages.
QList<DatatablePageItem> items(int currentPage, int totalPages);

} // namespace DatatablePaging
