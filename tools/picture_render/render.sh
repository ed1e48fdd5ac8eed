#!/bin/sh
# Redraws the bitmaps of assets/images from their sources in assets/sources.
# Run from the repository's root with a built picture_render on the PATH:
#   g++ -std=c++20 -fPIC tools/picture_render/picture_render.cpp -o picture_render \
#       $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
# Logos are drawn at four times the height the screens
# give them, the guide examples at twice their 120 px box.
set -e
fonts=assets/fonts
src=assets/sources
out=assets/images
export QT_QPA_PLATFORM=offscreen
picture_render "$fonts" "$src/logo_bpr_velmora.svg" "$out/logo_bpr_velmora.webp" 298 64
picture_render "$fonts" "$src/logo-tessaro.svg" "$out/logo-tessaro.webp" 212 64
picture_render "$fonts" "$src/ktp-correct.svg" "$out/ktp-correct.webp" 240 240
picture_render "$fonts" "$src/ktp-incorrect.svg" "$out/ktp-incorrect.webp" 240 240 3
picture_render "$fonts" "$src/selfie-correct.svg" "$out/selfie-correct.webp" 240 240
picture_render "$fonts" "$src/selfie-incorrect.svg" "$out/selfie-incorrect.webp" 240 240 3
