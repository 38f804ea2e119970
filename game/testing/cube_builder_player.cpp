/*
 * The play fills the tally while the hand steps it to its end.
 */
#include "game/testing/cube_builder_player.h"

CubeBuilderPlayer::Play CubeBuilderPlayer::PlayToEnd(float maxSeconds) {
  Play play;
  hand_.Run(play_.PlayToEnd(play, maxSeconds));
  return play;
}
