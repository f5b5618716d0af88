# Sourced: the Wine settings every script and test run shares. $1 = session dir.
session_dir=$(realpath "$1")
export WINEPREFIX="$session_dir/wineprefix"
export WINEDEBUG=-all
# Keeps Wine from offering to install Mono and Gecko (a dialog that would hang a run).
export WINEDLLOVERRIDES="mscoree,mshtml="
session_env="$session_dir/wine-session.env"
