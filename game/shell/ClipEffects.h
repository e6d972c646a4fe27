#pragma once
// The game's one-shot effects: clicks, pops, coins, stars, fanfares and the rest, each made
// whole in code by the recipe GameClips registers it with.
#include "game/shell/ClipVoices.h"

namespace clipvoices {

Buf Click(Noise& rnd);
Buf Button(Noise& rnd);
Buf Pop(Noise& rnd);
Buf PopHide(Noise& rnd);
Buf BubblePop(Noise& rnd);
Buf Whoosh(Noise& rnd);
Buf Swoosh(Noise& rnd);
Buf Squish(Noise& rnd);
Buf ShearsSnip(Noise& rnd);
Buf TyrePump(Noise& rnd);
Buf Wax(Noise& rnd);
Buf Coin(Noise& rnd);
Buf Chime(Noise& rnd);
Buf Correct(Noise& rnd);
Buf Star(Noise& rnd);
Buf Fanfare(Noise& rnd);
Buf ErrorSound(Noise& rnd);
Buf CarStart(Noise& rnd);
Buf CashRegister(Noise& rnd);
Buf Curtain(Noise& rnd);
Buf ClawDrop(Noise& rnd);
Buf Prize(Noise& rnd);
Buf BalloonPop(Noise& rnd);
Buf GiftOpen(Noise& rnd);
Buf VoiceYay(Noise& rnd);

}  // namespace clipvoices
