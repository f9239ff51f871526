#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own, when a file
# below the documents shows a message, or when a file below the application reaches the
# program's own reference lists.
# Layers, bottom to top; formats and analysis stand side by side, and so do gui and cli.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

rank() {
  case "$1" in
    framework) echo 0 ;; resources) echo 1 ;; text) echo 2 ;; refdb) echo 3 ;;
    methods) echo 4 ;; items) echo 5 ;; peals) echo 6 ;;
    formats|analysis) echo 7 ;; book) echo 8 ;; app) echo 9 ;;
    gui|cli) echo 10 ;; *) echo -1 ;;
  esac
}

status=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  ownRank=$(rank "$own")
  while IFS= read -r line; do
    inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    target="${inc%%/*}"
    if [ "$target" = "$inc" ]; then
      echo "$rel: includes \"$inc\" by bare name; include headers by their path from src/"
      status=1
      continue
    fi
    targetRank=$(rank "$target")
    [ "$targetRank" -lt 0 ] && continue
    if [ "$targetRank" -gt "$ownRank" ] || { [ "$targetRank" -eq "$ownRank" ] && [ "$target" != "$own" ]; } ||
       { [ "$own" = "cli" ] && [ "$target" = "app" ]; }; then
      echo "$rel: layer '$own' includes \"$inc\" from the layer above it, '$target'"
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# Below the documents, readers and writers give their errors back and never tell the
# user themselves. In these layers only the user interface may show a message: the
# documents (*_doc), views (*_view) and dialogs (*_dialog, *_dlg). Any other file
# includes no message helper and calls no message box.
quiet_layers='text|refdb|methods|items|peals|formats|analysis'
message_headers='framework/standard_messages\.h'
message_calls='(\b|::)(MessageBoxOk|AppMessageBox|MessageBox|ShowFileError|ShowFileErrorIfForUser|ShowFileMessage)[[:space:]]*\('
while IFS= read -r file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  [[ "$own" =~ ^($quiet_layers)$ ]] || continue
  base="$(basename "$rel")"
  base="${base%.*}"
  [[ "$base" =~ _(doc|view|dialog|dlg)$ ]] && continue
  # Comments may name what is shown elsewhere; only code counts.
  code=$(sed -E 's://.*$::' "$file")
  found=()
  grep -Eq "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($message_headers)\"" <<<"$code" &&
    found+=("includes the message helper")
  call=$(grep -Eo "$message_calls" <<<"$code" | head -1 | sed -E 's/^:*//; s/[[:space:]]*\($//') || true
  [ -n "$call" ] && found+=("calls $call")
  if [ ${#found[@]} -gt 0 ]; then
    reasons=$(printf '%s and ' "${found[@]}")
    echo "$rel: ${reasons% and }; below the documents only a document, view or dialog (*_doc, *_view, *_dialog, *_dlg) shows messages"
    status=1
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# Below the application every function works on the lists its caller gives it, so that
# two data folders can be open side by side: only the application edge (app, gui, cli)
# reaches the program's own lists through Lists(), Xref() and the typed accessors
# Persons(), Towers(), ... (app/program_lists.h). A member of that name (run.Lists()) is
# not the program's.
list_layers='refdb|methods|items|peals|formats|analysis|book'
program_lists='(^|[^.>:_[:alnum:]])(Lists|Xref|Associations|Methods|Persons|Dedications|Counties|Towers|Compositions|SteeplexTowers)[[:space:]]*\(\)'
# A declaration of a member or function of that name is not a call.
declared='(^|[^.>:_[:alnum:]])(Lists|Xref|Associations|Methods|Persons|Dedications|Counties|Towers|Compositions|SteeplexTowers)[[:space:]]*\(\)[[:space:]]*(const|\{|override)'
# The registry itself.
program_lists_allowed='refdb/reference_lists\.(h|cpp)'
while IFS= read -r file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  [[ "$own" =~ ^($list_layers)$ ]] || continue
  [[ "$rel" =~ ^($program_lists_allowed)$ ]] && continue
  call=$(sed -E 's://.*$::' "$file" | grep -nE "$program_lists" | grep -vE "$declared" | head -1) || true
  if [ -n "$call" ]; then
    echo "$rel:${call%%:*}: reaches the program's own reference lists; below the application a function takes the lists it works on from its caller"
    status=1
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[ $status -eq 0 ] && echo "layering: every include goes down the layers, no file below the documents shows a message, and none below the application reaches the program's own lists"
exit $status
