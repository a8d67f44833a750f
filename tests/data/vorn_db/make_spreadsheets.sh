#!/bin/sh
# geschaefte.xlsx and geschaefte.ods are geschaefte.fods (two sheets, written by hand) as a spreadsheet
# program saves them. Run here after changing the .fods; needs LibreOffice (Debian: libreoffice-calc-nogui).
set -e
cd "$(dirname "$0")"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for format in xlsx ods; do HOME=$home soffice --headless --convert-to $format geschaefte.fods >/dev/null; done
