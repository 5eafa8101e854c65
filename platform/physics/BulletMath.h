/*
 * Copies components one for one, without changing axes or units; quaternions keep the order x, y,
 * z, w in both directions.
 */
#pragma once
// Conversions between the engine's value types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Math.h"

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
