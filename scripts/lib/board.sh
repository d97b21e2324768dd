# Sourced by scripts/play: the board as text, from the puzzle's text form
# (PLUG zifora GET) and the cells' notes (PLUG zifora NOTES).
#
#   board_text PUZZLE [NOTES]
#
# PUZZLE: the givens grid, optionally ":" the current numbers ":" the marks,
# each grid nine groups of nine of 1-9 or _ joined by "+". NOTES: 81 fields
# joined by ",", each the ascending note digits of a cell or 0 for none.
# With BOARD_COLOUR=1 the board is coloured with ANSI escapes.
#
# A cell reads [5] for a given, " 5 " for an entered number, !5! for a
# number that breaks a rule (its row, column or box holds it twice), " . "
# for an empty cell; "*" on its right marks it. With notes, each row of the
# board is three lines and an empty cell shows its notes at their places
# (1 top left ... 9 bottom right).

BOARD_COLOUR=${BOARD_COLOUR:-0}
BOARD_LEGEND='[5] given   5 entered   !5! breaks a rule   * marked'

# board_grid TEXT: the 81 cells of one grid (1-9, or 0 for _); fails on
# anything but nine groups of nine joined by "+".
board_grid() {
  [[ $1 =~ ^([1-9_]{9}\+){8}[1-9_]{9}$ ]] || return 1
  local cells=${1//+/}
  printf '%s' "${cells//_/0}"
}

# board_peers_clash CELLS POS: another cell of POS's row, column or box holds
# POS's number.
board_peers_clash() {
  local cells=$1 pos=$2 n=${1:$2:1} row=$(($2 / 9)) col=$(($2 % 9)) i p
  local box=$(( (row / 3) * 27 + (col / 3) * 3 ))
  for ((i = 0; i < 9; i++)); do
    for p in $((row * 9 + i)) $((i * 9 + col)) $((box + (i / 3) * 9 + i % 3)); do
      [ $p != "$pos" ] && [ "${cells:p:1}" = "$n" ] && return 0
    done
  done
  return 1
}

# board_paint KIND TEXT: PAINTED is TEXT in the colour of KIND (given,
# error, note, marked-...).
board_paint() {
  PAINTED=$2
  [ "$BOARD_COLOUR" = 1 ] || return 0
  local code
  case $1 in
    given) code='1;36' ;;
    error) code='1;31' ;;
    note) code='2' ;;
    marked-given) code='1;36;42' ;;
    marked-error) code='1;31;42' ;;
    marked-*) code='30;42' ;;
    *) return 0 ;;
  esac
  PAINTED=$'\e['$code'm'$2$'\e[0m'
}

board_text() {
  local text=$1 notes_text=${2:-} givens current marks
  local IFS=:
  local -a parts
  read -ra parts <<<"$text"
  IFS=$' \t\n'
  givens=$(board_grid "${parts[0]:-}") || { echo "  (not a puzzle: \"$text\")"; return 1; }
  case ${#parts[@]} in
    1) current=$givens; marks=$(printf '0%.0s' {1..81}) ;;
    3) current=$(board_grid "${parts[1]}") && marks=$(board_grid "${parts[2]}") ||
         { echo "  (not a puzzle: \"$text\")"; return 1; } ;;
    *) echo "  (not a puzzle: \"$text\")"; return 1 ;;
  esac

  local -a notes=()
  if [ -n "$notes_text" ]; then
    IFS=, read -ra notes <<<"$notes_text"
    if [ ${#notes[@]} != 81 ] || [[ $notes_text =~ [^0-9,] ]]; then notes=(); fi
    local any= field
    for field in "${notes[@]}"; do [ "$field" = 0 ] || any=1; done
    [ -n "$any" ] || notes=()
  fi

  # Each cell's kind and its three characters.
  local -a kind middle
  local PAINTED
  local pos n k left right filled=0 broken=0
  for ((pos = 0; pos < 81; pos++)); do
    n=${current:pos:1}
    if [ "${givens:pos:1}" != 0 ]; then
      k=given left='[' right=']'
    elif [ "$n" = 0 ]; then
      k=empty left=' ' right=' '
    elif board_peers_clash "$current" "$pos"; then
      k=error left='!' right='!'
    else
      k=entered left=' ' right=' '
    fi
    [ "$n" = 0 ] || filled=$((filled + 1))
    [ $k != error ] || broken=$((broken + 1))
    [ "$n" != 0 ] || n=.
    [ "${marks:pos:1}" = 0 ] || { right='*'; k=marked-$k; }
    kind[pos]=$k
    middle[pos]=$left$n$right
  done

  local rule='+-------------+-------------+-------------+' line row col sub cell digits d
  if [ ${#notes[@]} = 81 ]; then
    rule='+----------------+----------------+----------------+'
  fi
  echo "$rule"
  for ((row = 0; row < 9; row++)); do
    if [ ${#notes[@]} != 81 ]; then
      line='|'
      for ((col = 0; col < 9; col++)); do
        pos=$((row * 9 + col))
        board_paint "${kind[pos]}" "${middle[pos]}"
        line+=" $PAINTED"
        [ $((col % 3)) != 2 ] || line+=' |'
      done
      echo "$line"
    else
      for ((sub = 0; sub < 3; sub++)); do
        line='|'
        for ((col = 0; col < 9; col++)); do
          pos=$((row * 9 + col))
          digits=${notes[pos]}
          if [ "${current:pos:1}" = 0 ] && [ "$digits" != 0 ]; then
            cell=
            for ((d = sub * 3 + 1; d <= sub * 3 + 3; d++)); do
              if [[ $digits == *$d* ]]; then cell+=$d; else cell+=' '; fi
            done
            if [ $sub = 1 ] && [ "${marks:pos:1}" != 0 ]; then
              board_paint "${kind[pos]}" "$cell*"
              cell=$PAINTED
            else
              board_paint note "$cell"
              cell="$PAINTED "
            fi
          elif [ $sub = 1 ]; then
            board_paint "${kind[pos]}" "${middle[pos]}"
            cell="$PAINTED "
          else
            cell='    '
          fi
          line+=" $cell"
          [ $((col % 3)) != 2 ] || line+=' |'
        done
        echo "$line"
      done
    fi
    [ $((row % 3)) != 2 ] || echo "$rule"
  done
  if [ $filled = 81 ] && [ $broken = 0 ]; then
    echo "every cell filled, no rule broken"
  else
    echo "$BOARD_LEGEND"
  fi
}
