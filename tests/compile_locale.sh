#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiles a locale source with a charmap into a folder, as the tests use them through
# LOCPATH: compile_locale.sh SOURCE CHARMAP FOLDER. localedef's status 1 only says that it
# warned, and with -c it writes the locale all the same.
localedef -c -i "$1" -f "$2" "$3" >/dev/null 2>&1
[ $? -le 1 ]
