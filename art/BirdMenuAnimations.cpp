/*
 * Keys the bird's animations for use away from the level and hands them to the skeleton builder.
 * Each helper creates a BirdMotion with a name and a length in seconds, chains single keys and
 * shared moves such as Breathe, Hop and Chomp onto it, then calls AddTo, without which nothing
 * reaches the builder. Times written here are absolute seconds, so a new length means moving the
 * keys by hand, while Breathe takes its timing from the length. For a loop without a jump, the
 * last key of a bone must repeat its first value.
 */
#include "art/BirdMenuAnimations.h"

#include <string>

#include "art/BirdMotion.h"

namespace art {

namespace {

using M = BirdMotion;

void Idles(engine::SkeletonBuilder& b) {
  BirdMotion idle1("idle1", 2.0f);
  // Breathe peaks at half the length, so the head and wing keys at 1.0 s turn around together with
  // the breath.
  idle1.Breathe(0.03f).Blink(1.5f).Rot("head", 0, 0).Rot("head", 1.0f, 5).Rot("head", 2.0f, 0);
  idle1.Rot("wing", 0, 0).Rot("wing", 1.0f, -6).Rot("wing", 2.0f, 0);
  idle1.AddTo(b);

  // Looking around, then a little cough that shakes the whole bird.
  BirdMotion idle2("idle2", 2.6f);
  // The look holds at 12 degrees until 0.9 s and swings to -10 by 1.2 s; the dip to -14 at 1.85 s
  // already belongs to the cough.
  idle2.Rot("head", 0, 0).Rot("head", 0.4f, 12, M::kOut).Rot("head", 0.9f, 12).Rot("head", 1.2f, -10, M::kOut)
      .Rot("head", 1.6f, 0).Rot("head", 1.85f, -14, M::kOut).Rot("head", 2.1f, 0).Rot("head", 2.6f, 0);
  // The body swells by only 2 percent until 1.7 s, squashes to 1.14 by 0.88, rebounds past rest to
  // 0.95 by 1.06 and settles at 2.1 s. The IK, beak, eyes and event keys below share this window,
  // so a change in the cough's timing has to move them all.
  idle2.Size("hip", 0, 1, 1).Size("hip", 1.7f, 1.02f, 0.98f).Size("hip", 1.8f, 1.14f, 0.88f, M::kOut)
      .Size("hip", 1.92f, 0.95f, 1.06f).Size("hip", 2.1f, 1, 1, M::kBack).Size("hip", 2.6f, 1, 1);
  idle2.Move("IK", 0, 0, 0).Move("IK", 1.7f, 0, 0).Move("IK", 1.82f, 0.14f, -0.18f, M::kOut)
      .Move("IK", 2.1f, 0, 0, M::kBack).Move("IK", 2.6f, 0, 0);
  idle2.Rot("beak_lower", 0, 0).Rot("beak_lower", 1.75f, 0).Rot("beak_lower", 1.82f, -30, M::kOut)
      .Rot("beak_lower", 1.98f, 0);
  idle2.Show("eyes", 0, "eyes").Show("eyes", 1.78f, "eyes_closed").Show("eyes", 2.02f, "eyes");
  idle2.Event(1.8f, "couch");
  idle2.AddTo(b);

  // The skins screen: a cheerful bounce.
  BirdMotion shop("shop", 1.2f);
  // Hop peaks at 45 percent of its period, so with 0.6 s the tops are at 0.27 and 0.87 s, exactly
  // where the wing is fully raised. A different period needs new wing times.
  shop.Hop(0.6f, 0.25f).Rot("wing", 0, 0).Rot("wing", 0.27f, -50, M::kOut).Rot("wing", 0.6f, 0)
      .Rot("wing", 0.87f, -50, M::kOut).Rot("wing", 1.2f, 0).Blink(0.9f);
  shop.AddTo(b);
}

void ArmedIdles(engine::SkeletonBuilder& b) {
  for (const char* weapon : {"ak47", "glock", "shotgun", "knife"}) {
    BirdMotion idle(std::string("idle_") + weapon, 2.4f);
    idle.Breathe(0.025f).Blink(1.9f);
    // The 48 degrees equal kHoldingWing in the armed runs; changing only one of them makes the
    // wing shift between idling and running.
    idle.Rot("wing", 0, 48).Rot("wing", 1.2f, 42).Rot("wing", 2.4f, 48);
    // Wrapping the pointer in std::string compares the text rather than the addresses. The twirl
    // ends at 360 degrees and holds there, which looks the same as the 0 it starts from, so the
    // loop has no visible seam.
    if (std::string(weapon) == "knife") {
      // A showy twirl of the knife.
      idle.Rot("weapon", 0, 0).Rot("weapon", 0.8f, 0).Rot("weapon", 1.1f, 180, M::kIn)
          .Rot("weapon", 1.4f, 360, M::kOut).Rot("weapon", 2.4f, 360);
    } else {
      idle.Rot("weapon", 0, 0).Rot("weapon", 1.2f, 6).Rot("weapon", 2.4f, 0);
    }
    idle.Rot("head", 0, 0).Rot("head", 1.2f, 6).Rot("head", 2.4f, 0);
    idle.AddTo(b);
  }
}

void Dances(engine::SkeletonBuilder& b) {
  // 1: side-to-side bounce, wings up in turn.
  BirdMotion d1("dance1", 0.8f);
  // Two hops fit into 0.8 s, and the lean changes sides at 0.4 s, so each hop travels from one
  // side to the other.
  d1.Hop(0.4f, 0.18f).Rot("IK_rotate", 0, -9).Rot("IK_rotate", 0.4f, 9).Rot("IK_rotate", 0.8f, -9);
  d1.Rot("wing", 0, -20).Rot("wing", 0.4f, -95, M::kOut).Rot("wing", 0.8f, -20);
  d1.Rot("wing_back", 0, -30).Rot("wing_back", 0.4f, 10).Rot("wing_back", 0.8f, -30);
  // One key at 0 is enough: the slot keeps that attachment until another key changes it, so the
  // eyes stay closed throughout.
  d1.Show("eyes", 0, "eyes_closed");
  d1.AddTo(b);

  // 2: a hop with a turn-around, then a proud head bob.
  BirdMotion d2("dance2", 1.2f);
  d2.Move("hip", 0, 0, 0).Move("hip", 0.25f, 0, 0.5f, M::kOut).Move("hip", 0.5f, 0, 0, M::kIn).Move("hip", 1.2f, 0, 0);
  // IK rises with the hip and comes down with it by 0.5 s; after that the hip stays put and IK
  // alone makes two forward bobs, at 0.7 and 1.0 s.
  d2.Move("IK", 0, 0, 0).Move("IK", 0.25f, 0, 0.55f, M::kOut).Move("IK", 0.5f, 0, -0.1f, M::kIn)
      .Move("IK", 0.7f, 0.12f, 0.05f).Move("IK", 0.85f, 0, -0.05f).Move("IK", 1.0f, 0.12f, 0.05f).Move("IK", 1.2f, 0, 0);
  // The turn is a horizontal flip: the width shrinks to 0.15, reaches -1 (mirrored) at the top of
  // the hop at 0.25 s, and returns through 0.15 to 1 by 0.5 s. The narrow keys and the flip must
  // stay within the hop, or the bird turns while standing.
  d2.Size("IK_rotate", 0, 1, 1).Size("IK_rotate", 0.12f, 0.15f, 1).Size("IK_rotate", 0.25f, -1, 1)
      .Size("IK_rotate", 0.37f, 0.15f, 1).Size("IK_rotate", 0.5f, 1, 1).Size("IK_rotate", 1.2f, 1, 1);
  d2.Size("hip", 0, 1.15f, 0.86f, M::kOut).Size("hip", 0.2f, 0.9f, 1.12f).Size("hip", 0.5f, 1.15f, 0.86f, M::kOut)
      .Size("hip", 0.7f, 1, 1, M::kBack).Size("hip", 1.2f, 1.15f, 0.86f);
  d2.Rot("wing", 0, 0).Rot("wing", 0.25f, -110, M::kOut).Rot("wing", 0.5f, 0).Rot("wing", 1.2f, 0);
  d2.Rot("beak_lower", 0, 0).Rot("beak_lower", 0.7f, -25).Rot("beak_lower", 1.0f, 0).Rot("beak_lower", 1.2f, 0);
  d2.AddTo(b);

  // 3: head bob like a pigeon with wing flaps.
  BirdMotion d3("dance3", 0.6f);
  // Two identical bobs, at 0.15 and 0.45 s, fill the loop; the squash and the wing flaps use the
  // same times, while the tail makes just one swing.
  d3.Move("IK", 0, 0, 0).Move("IK", 0.15f, 0.28f, -0.06f, M::kOut).Move("IK", 0.3f, 0, 0)
      .Move("IK", 0.45f, 0.28f, -0.06f, M::kOut).Move("IK", 0.6f, 0, 0);
  d3.Size("hip", 0, 1, 1).Size("hip", 0.15f, 1.06f, 0.94f).Size("hip", 0.3f, 1, 1).Size("hip", 0.45f, 1.06f, 0.94f)
      .Size("hip", 0.6f, 1, 1);
  d3.Rot("wing", 0, 0).Rot("wing", 0.15f, -70, M::kOut).Rot("wing", 0.3f, 0).Rot("wing", 0.45f, -70, M::kOut)
      .Rot("wing", 0.6f, 0);
  d3.Rot("tail", 0, 10).Rot("tail", 0.3f, -10).Rot("tail", 0.6f, 10);
  d3.AddTo(b);

  // 4: big jumping jacks.
  BirdMotion d4("dance4", 0.9f);
  // A single hop spans the whole 0.9 s. Its top is at 0.405 s and its landing at 0.765 s, so the
  // limbs spread at 0.4 s and are back at 0.8 s.
  d4.Hop(0.9f, 0.6f).Rot("wing", 0, 0).Rot("wing", 0.4f, -140, M::kOut).Rot("wing", 0.8f, 0).Rot("wing", 0.9f, 0);
  d4.Rot("wing_back", 0, 0).Rot("wing_back", 0.4f, 60, M::kOut).Rot("wing_back", 0.8f, 0).Rot("wing_back", 0.9f, 0);
  d4.Rot("leg_l", 0, 0).Rot("leg_l", 0.4f, -25).Rot("leg_l", 0.8f, 0).Rot("leg_r", 0, 0).Rot("leg_r", 0.4f, 25)
      .Rot("leg_r", 0.8f, 0);
  d4.Show("eyes", 0, "eyes").Show("eyes", 0.3f, "eyes_closed").Show("eyes", 0.6f, "eyes");
  d4.AddTo(b);

  // 5: a twist with a song.
  BirdMotion d5("dance5", 1.2f);
  // The beat is 0.3 s: body, IK and the left leg reverse on each beat, the head and wing on every
  // second one.
  d5.Rot("body", 0, -12).Rot("body", 0.3f, 12).Rot("body", 0.6f, -12).Rot("body", 0.9f, 12).Rot("body", 1.2f, -12);
  d5.Move("IK", 0, -0.2f, 0).Move("IK", 0.3f, 0.2f, 0.06f).Move("IK", 0.6f, -0.2f, 0).Move("IK", 0.9f, 0.2f, 0.06f)
      .Move("IK", 1.2f, -0.2f, 0);
  d5.Rot("head", 0, 14).Rot("head", 0.6f, -10).Rot("head", 1.2f, 14);
  // Four chomps of 0.3 s fill the 1.2 s exactly, so the jaw is shut again at the loop's seam.
  d5.Chomp(0, 4, 0.3f, 28).Show("eyes", 0, "eyes_closed");
  d5.Rot("leg_l", 0, 15).Rot("leg_l", 0.3f, -15).Rot("leg_l", 0.6f, 15).Rot("leg_l", 0.9f, -15).Rot("leg_l", 1.2f, 15);
  d5.Rot("wing", 0, -40).Rot("wing", 0.6f, -10).Rot("wing", 1.2f, -40);
  d5.AddTo(b);
}

void Fails(engine::SkeletonBuilder& b) {
  // 1: head hung, a slow sigh.
  BirdMotion f1("fail1", 2.4f);
  // The IK, head and hip keys move only between a low and a lower pose, and never pass through
  // rest, so the bird stays drooped across repeats.
  f1.Move("IK", 0, -0.1f, -0.32f).Move("IK", 1.2f, -0.1f, -0.42f).Move("IK", 2.4f, -0.1f, -0.32f);
  f1.Rot("head", 0, -22).Rot("head", 1.2f, -28).Rot("head", 2.4f, -22);
  f1.Size("hip", 0, 1.06f, 0.95f).Size("hip", 1.2f, 1.1f, 0.9f).Size("hip", 2.4f, 1.06f, 0.95f);
  f1.Rot("wing", 0, 10).Rot("wing", 2.4f, 10).Show("eyes", 0, "eyes_closed");
  f1.AddTo(b);

  // 2: shaking the head, then a cough.
  BirdMotion f2("fail2", 1.6f);
  f2.Rot("head", 0, 0).Rot("head", 0.12f, 16).Rot("head", 0.24f, -16).Rot("head", 0.36f, 16).Rot("head", 0.48f, -16)
      .Rot("head", 0.6f, 0).Rot("head", 1.6f, 0);
  // The head shake is over by 0.6 s and the cough starts at 1.0 s. IK, hip, jaw, eyes and event
  // are keyed around 1.1 s and have to be shifted together.
  f2.Move("IK", 0, 0, -0.1f).Move("IK", 1.0f, 0, -0.1f).Move("IK", 1.1f, 0.12f, -0.28f, M::kOut)
      .Move("IK", 1.3f, 0, -0.1f, M::kBack).Move("IK", 1.6f, 0, -0.1f);
  f2.Size("hip", 0, 1, 1).Size("hip", 1.0f, 1, 1).Size("hip", 1.1f, 1.14f, 0.88f, M::kOut).Size("hip", 1.3f, 1, 1)
      .Size("hip", 1.6f, 1, 1);
  f2.Chomp(1.05f, 1, 0.2f, 28).Event(1.1f, "couch");
  f2.Show("eyes", 0, "eyes_closed").Show("eyes", 0.7f, "eyes").Show("eyes", 1.05f, "eyes_closed")
      .Show("eyes", 1.3f, "eyes");
  f2.AddTo(b);

  // 3: dizzy sway.
  BirdMotion f3("fail3", 1.6f);
  // The head turns against the sway: -10 degrees on IK_rotate goes with 12 on the head, and both
  // change sign at 0.8 s.
  f3.Rot("IK_rotate", 0, -10).Rot("IK_rotate", 0.8f, 10).Rot("IK_rotate", 1.6f, -10);
  f3.Move("IK", 0, -0.15f, -0.1f).Move("IK", 0.8f, 0.15f, -0.1f).Move("IK", 1.6f, -0.15f, -0.1f);
  f3.Rot("head", 0, 12).Rot("head", 0.8f, -12).Rot("head", 1.6f, 12).Show("eyes", 0, "eyes_dizzy");
  f3.Rot("beak_lower", 0, -14).Rot("beak_lower", 1.6f, -14);
  f3.AddTo(b);

  // 4: slumped on the ground, coughing twice.
  BirdMotion f4("fail4", 2.2f);
  // The slumped pose is 1.16 by 0.84, not 1 by 1. It is keyed again just before each cough (0.4
  // and 1.4 s) so that the body stays still until then instead of drifting towards the squash.
  f4.Size("hip", 0, 1.16f, 0.84f).Size("hip", 0.4f, 1.16f, 0.84f).Size("hip", 0.48f, 1.24f, 0.78f, M::kOut)
      .Size("hip", 0.7f, 1.16f, 0.84f).Size("hip", 1.4f, 1.16f, 0.84f).Size("hip", 1.48f, 1.24f, 0.78f, M::kOut)
      .Size("hip", 1.7f, 1.16f, 0.84f).Size("hip", 2.2f, 1.16f, 0.84f);
  f4.Move("IK", 0, -0.1f, -0.5f).Move("IK", 0.4f, -0.1f, -0.5f).Move("IK", 0.48f, 0.05f, -0.65f, M::kOut)
      .Move("IK", 0.7f, -0.1f, -0.5f).Move("IK", 1.4f, -0.1f, -0.5f).Move("IK", 1.48f, 0.05f, -0.65f, M::kOut)
      .Move("IK", 1.7f, -0.1f, -0.5f).Move("IK", 2.2f, -0.1f, -0.5f);
  // Each chomp opens widest 40 percent into its 0.2 s, so the jaw gapes at 0.5 and 1.5 s, just
  // after the squashes at 0.48 and 1.48 s.
  f4.Rot("head", 0, -18).Rot("head", 2.2f, -18).Chomp(0.42f, 1, 0.2f, 26).Chomp(1.42f, 1, 0.2f, 26);
  f4.Rot("wing", 0, 30).Rot("wing", 2.2f, 30).Show("eyes", 0, "eyes_dizzy");
  f4.Event(0.45f, "couch").Event(1.45f, "couch");
  f4.AddTo(b);

  // 5: stamping in a huff.
  BirdMotion f5("fail5", 0.8f);
  // The wing beats every 0.2 s, twice for each 0.4 s hop, and the two chomps below take one hop
  // each.
  f5.Hop(0.4f, 0.12f).Rot("wing", 0, -30).Rot("wing", 0.1f, -80).Rot("wing", 0.2f, -30).Rot("wing", 0.3f, -80)
      .Rot("wing", 0.4f, -30).Rot("wing", 0.5f, -80).Rot("wing", 0.6f, -30).Rot("wing", 0.7f, -80).Rot("wing", 0.8f, -30);
  f5.Chomp(0, 2, 0.4f, 30).Rot("head", 0, -8).Rot("head", 0.4f, 8).Rot("head", 0.8f, -8);
  f5.Show("eyes", 0, "eyes_closed");
  f5.AddTo(b);
}

void Bonus(engine::SkeletonBuilder& b) {
  BirdMotion idle("bonus_idle", 1.0f);
  idle.Hop(0.5f, 0.08f).Rot("head", 0, -14).Rot("head", 0.5f, -8).Rot("head", 1.0f, -14).Blink(0.7f);
  idle.AddTo(b);

  // A quick peck down at the worms in front.
  BirdMotion eat("bonus_eat", 0.36f);
  // The peck winds up by rising until 0.08 s, then strikes forward and down at 0.15 s. The head,
  // hip and beak keys follow the same two moments, with the beak shutting at 0.16 s, right after
  // the strike.
  eat.Move("IK", 0, 0, 0).Move("IK", 0.08f, -0.05f, 0.18f, M::kOut).Move("IK", 0.15f, 0.35f, -0.55f, M::kOut)
      .Move("IK", 0.36f, 0, 0, M::kBack);
  // Starts and ends at -14 degrees, the angle at which bonus_idle begins, so the head does not
  // jump between the two.
  eat.Rot("head", 0, -14).Rot("head", 0.08f, 0).Rot("head", 0.15f, -45, M::kOut).Rot("head", 0.36f, -14);
  eat.Size("hip", 0, 1, 1).Size("hip", 0.08f, 0.88f, 1.12f).Size("hip", 0.15f, 1.18f, 0.84f, M::kOut)
      .Size("hip", 0.36f, 1, 1, M::kBack);
  eat.Rot("beak_lower", 0, 0).Rot("beak_lower", 0.1f, -34, M::kOut).Rot("beak_lower", 0.16f, 0, M::kIn)
      .Rot("beak_lower", 0.36f, 0);
  eat.Show("eyes", 0, "eyes").Show("eyes", 0.15f, "eyes_closed").Show("eyes", 0.3f, "eyes");
  eat.AddTo(b);
}

void Chicks(engine::SkeletonBuilder& b) {
  // The chicks' head follows the food through the bone "IK", so these leave its position alone.
  BirdMotion idle("small_idle", 1.6f);
  // False stops Breathe from keying IK. Hop needs the same argument in the chicks' animations,
  // because any IK key would compete with the game's steering.
  idle.Breathe(0.04f, false).Blink(1.1f).Rot("head", 0, 0).Rot("head", 0.8f, 6).Rot("head", 1.6f, 0);
  idle.AddTo(b);

  BirdMotion run("small_run", 0.32f);
  run.Hop(0.32f, 0.16f, false).Rot("wing", 0, 0).Rot("wing", 0.12f, -70, M::kOut).Rot("wing", 0.32f, 0);
  run.Rot("beak_lower", 0, -22).Rot("beak_lower", 0.32f, -22);
  run.AddTo(b);

  BirdMotion eat("small_eat", 0.5f);
  eat.Chomp(0, 2, 0.25f, 32).Show("eyes", 0, "eyes_closed");
  // The squash starts at full strength and ends at rest, so this suits a single bite; repeated,
  // the body would snap from 1 by 1 back to 1.18 by 0.84.
  eat.Size("hip", 0, 1.18f, 0.84f, M::kOut).Size("hip", 0.12f, 0.9f, 1.1f).Size("hip", 0.25f, 1.1f, 0.92f)
      .Size("hip", 0.5f, 1, 1, M::kBack);
  eat.AddTo(b);

  BirdMotion full("small_eat_idle", 1.4f);
  full.Breathe(0.05f, false).Show("eyes", 0, "eyes_closed");
  full.Rot("IK_rotate", 0, -5).Rot("IK_rotate", 0.7f, 5).Rot("IK_rotate", 1.4f, -5);
  full.AddTo(b);

  BirdMotion dance1("small_dance1", 0.6f);
  dance1.Hop(0.3f, 0.22f, false).Rot("wing", 0, 0).Rot("wing", 0.15f, -100, M::kOut).Rot("wing", 0.3f, 0)
      .Rot("wing", 0.45f, -100, M::kOut).Rot("wing", 0.6f, 0).Show("eyes", 0, "eyes_closed");
  dance1.AddTo(b);

  BirdMotion dance2("small_dance2", 0.8f);
  dance2.Rot("IK_rotate", 0, -12).Rot("IK_rotate", 0.4f, 12).Rot("IK_rotate", 0.8f, -12);
  // Two chomps of 0.4 s fill the 0.8 s, one for each direction of the sway.
  dance2.Chomp(0, 2, 0.4f, 26).Breathe(0.05f, false);
  dance2.AddTo(b);

  BirdMotion fail1("small_fail1", 2.0f);
  fail1.Breathe(0.04f, false).Rot("head", 0, -24).Rot("head", 1.0f, -30).Rot("head", 2.0f, -24)
      .Show("eyes", 0, "eyes_closed");
  fail1.AddTo(b);

  BirdMotion fail2("small_fail2", 1.4f);
  fail2.Rot("IK_rotate", 0, -8).Rot("IK_rotate", 0.7f, 8).Rot("IK_rotate", 1.4f, -8).Show("eyes", 0, "eyes_dizzy");
  // The jaw is widest at 0.6 s (0.5 plus 40 percent of 0.25), shortly after the cough event at
  // 0.55 s.
  fail2.Chomp(0.5f, 1, 0.25f, 24).Event(0.55f, "couch");
  fail2.AddTo(b);
}

}  // namespace

void BirdMenuAnimations::AddTo(engine::SkeletonBuilder& b) {
  Idles(b);
  ArmedIdles(b);
  Dances(b);
  Fails(b);
  Bonus(b);
  Chicks(b);
}

}  // namespace art
