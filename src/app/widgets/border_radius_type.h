#pragma once

// Corner style of inputs and buttons. Inputs always take `small` (radius 8).
enum class BorderRadiusType { none, small, medium, large };
