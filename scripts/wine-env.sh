# Sourced: the Wine settings every script and test run shares. $1 = session dir.
session_dir=$(realpath "$1")
export WINEPREFIX="$session_dir/wineprefix"
export WINEDEBUG=-all
# Keeps Wine from offering to install Mono and Gecko (a dialog that would hang a
# run), and from copying Start-menu shortcuts into the Linux desktop's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
session_env="$session_dir/wine-session.env"
