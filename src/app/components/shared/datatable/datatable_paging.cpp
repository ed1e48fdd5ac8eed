/*
 * Works out from plain numbers how many pages a table has and which items its pagination bar
 * shows, built from left to right. Nothing is stored between calls, so equal numbers give equal
 * lists and a caller can compare two lists to see whether the bar has changed.
 */
#include "datatable_paging.h"

#include <cmath>

namespace DatatablePaging {

int totalPages(int totalRows, int rowsPerPage)
{
    if (rowsPerPage < 1 || totalRows <= 0)
        return 0;
    return int(std::ceil(double(totalRows) / double(rowsPerPage)));
}

QList<DatatablePageItem> items(int currentPage, int totalPages)
{
    using Kind = DatatablePageItem::Kind;
    const int p = currentPage;
    const int t = totalPages;
    const auto pageItem = [p](int page) {
        return DatatablePageItem{Kind::page, page, page == p, true};
    };

    QList<DatatablePageItem> out;
    out.append({Kind::previous, p - 1, false, p > 1});
    out.append(pageItem(1));
    const bool windowed = t > 5;
    if (p > 3 && windowed)
        out.append({Kind::gap, 0, false, true});

    // The middle pages, without the first and the last. With 10 pages, page 2 gives 2 to 4, page 5
    // gives 4 to 6 and page 9 gives 7 to 9.
    int first = 2;
    int last = t - 1;
    if (windowed) {
        if (p <= 3) {
            first = 2;
            last = 4;
        } else if (p < t - 2) {
            first = p - 1;
            last = p + 1;
        } else {
            first = t - 3;
            last = t - 1;
        }
    }
    for (int page = first; page <= last; ++page) {
        if (page > 1 && page < t)
            out.append(pageItem(page));
    }

    if (p < t - 2 && windowed)
        out.append({Kind::gap, 0, false, true});
    if (t > 1)
        out.append(pageItem(t));
    out.append({Kind::next, p + 1, false, p < t});
    return out;
}

} // namespace DatatablePaging
