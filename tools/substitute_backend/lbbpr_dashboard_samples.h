#pragma once

#include "lbbpr_sample_data.h"

#include <QDate>

/*
 * A bank's dashboard as a real one looks: six monthly reports ending in the
 * month given, each series with values of its own size (amounts in rupiah,
 * ratios as fractions), and an upload summary of those six periods, oldest
 * first, the earlier four finished. Tests and demos put it over the samples.
 */
namespace LbbprDashboardSamples {

// Sets the summary's periods and every dashboard series of data.
void apply(LbbprSampleData &data, QDate lastMonth);

} // namespace LbbprDashboardSamples
