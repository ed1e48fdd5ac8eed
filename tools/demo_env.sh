#!/usr/bin/env bash
# Prints the settings of a demo run: every address the app reaches (backends,
# analytics, portals, video player and thumbnails) on the substitute backend at
# the given base URL, so that nothing leaves this machine.
# Usage: tools/demo_env.sh http://127.0.0.1:PORT/
set -euo pipefail
base="${1:?the substitute backend base URL}"
base="${base%/}/"

echo "ENVIRONMENT=demo"
for key in TALVYN_CONNECT_BASE_URL TALVYN_CONNECT_LBBPR_BASE_URL TALVYN_CONNECT_LINKAGE_BASE_URL \
           TALVYN_CONNECT_SLIK_BASE_URL TALVYN_CONNECT_BANK_SA_BASE_URL TALVYN_CONNECT_PEFINDO_BASE_URL \
           TALVYN_CONNECT_ID_VERIFIER_BASE_URL TALVYN_CONNECT_NPWP_VERIFIER_BASE_URL \
           TALVYN_CONNECT_CO_LENDING_BASE_URL; do
    echo "$key=$base"
done
echo "TALVYN_CONNECT_DOWNLOAD_URL=${base}download"
# The access value the substitute LBBPR backend wants for the total-assets series
# (a sample value of its own, not a real one); without it that chart is refused.
echo "TALVYN_CONNECT_LBBPR_PASS=0123456789"
# The spreadsheet templates of the bulk checks.
echo "TALVYN_CONNECT_PUBLIC_STORAGE_URL=${base}"
echo "MIXPANEL_API_HOST=${base%/}"
# The substitute backend serves a page for each portal under /portal/.
echo "CLIENT_ORVANE_P2P_BASE_URL=${base}portal/p2p"
echo "CLIENT_ADMIN_BPR_BASE_URL=${base}portal/tessaro"
echo "CLIENT_SYNDICATION_BASE_URL=${base}portal/syndication"
# The demo bank has the syndication portal: its card opens the portal's current menu.
echo "FF_USE_SYNDICATION_PORTAL=true"
# ... and the video player's pages (/embed/<id>) and thumbnails (/vi/<id>/...).
echo "VIDEO_EMBED_BASE_URL=${base%/}"
echo "VIDEO_THUMBNAIL_BASE_URL=${base%/}"
# The substitute backend's own portal service records.
echo "FORWARDER_ID_ORVANE_P2P=6b0f7c2e-3f4a-4d8e-9a51-2c7d9e0b1a01"
echo "FORWARDER_ID_TESSARO=6b0f7c2e-3f4a-4d8e-9a51-2c7d9e0b1a02"
echo "FORWARDER_ID_DADEZEDAR=6b0f7c2e-3f4a-4d8e-9a51-2c7d9e0b1a03"
