"""The play command (scripts/play.sh): Gemwright plays the practice game
under Wine for a while, and a report says how it went."""
