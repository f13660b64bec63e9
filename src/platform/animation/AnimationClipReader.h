#pragma once

// Reads an animation clip file (data/animations/<Name>.xml). The format:
//
//   <animation name="CardEnter" length="0.4" wrap="Once">
//     <curve property="scale" interpolation="EaseOut">
//       <key time="0" value="0.6,0.6,1"/>
//       <key time="0.4" value="1,1,1"/>
//     </curve>
//     <curve path="Frame/Glow" property="alpha">
//       <key time="0" value="0"/>
//       <key time="0.4" value="1"/>
//     </curve>
//     <event time="0.4" method="OnEntered" string="left"/>
//   </animation>
//
// - `name` defaults to the file name; `length` (seconds) to the last key or event time; `wrap`
//   is Once (the default) or Loop.
// - A curve's `path` names a descendant of the animated object by child names separated by '/'
//   (empty or absent: the object itself); it never goes up.
// - Properties with one value per key: position.x|y|z, scale.x|y|z, rotation.x|y|z (local Euler
//   angles in degrees), color.r|g|b|a and alpha (the colour channels of the object's Graphic),
//   active (a value of 0.5 or more is active). Properties with several: position, scale and
//   rotation take "x,y,z"; color takes "#rrggbb[aa]" or "r,g,b[,a]".
// - `interpolation` is Linear (the default), EaseIn, EaseOut, EaseInOut or Step (each key holds
//   until the next); it shapes every segment of the curve. Keys must be in increasing time.
//   Before the first key a curve holds the first value, after the last key the last one.
// - An event calls the method registered under `method` on every component of the animated object
//   that has one, with at most one argument: int="…", float="…" or string="…".
// Malformed files, unknown properties and bad paths raise LoadError with the file and line.

#include <memory>
#include <string>
#include <string_view>

namespace tarnwick::engine {

class AnimationClip;

// The clip in XML text; `file` names it in errors and gives the default name. Throws LoadError
// listing every problem found, each with its line.
std::shared_ptr<AnimationClip> ReadAnimationClip(std::string_view xml, const std::string& file);

}  // namespace tarnwick::engine
