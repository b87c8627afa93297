#ifndef Quorvel_Interpolation_h
#define Quorvel_Interpolation_h

#include "quorvel/core/qv_error.h"
#include "quorvel/math/qv_math.h"

#include <cmath>
#include <cstdint>

namespace Quorvel
{
	namespace Math
	{

		// Easing curves; from InSquared on they come in families of three: In, Out, InOut. The numbers are
		// stable (files may store them).
		enum class InterpolationMode : int32_t
		{
			Linear = 0,
			InSquared = 1,
			OutSquared = 2,
			InOutSquared = 3,
			InCubic = 4,
			OutCubic = 5,
			InOutCubic = 6,
			InQuartic = 7,
			OutQuartic = 8,
			InOutQuartic = 9,
			InQuintic = 10,
			OutQuintic = 11,
			InOutQuintic = 12,
			InExponential = 13,
			OutExponential = 14,
			InOutExponential = 15,
			InSine = 16,
			OutSine = 17,
			InOutSine = 18,
			InElastic = 19,
			OutElastic = 20,
			InOutElastic = 21,
			InBounce = 22,
			OutBounce = 23,
			InOutBounce = 24,
		};

		namespace Implementation
		{
			// The base (In) curve of each family, numbered by the family's In mode. Float arithmetic, with pow, sin
			// and cos taken in double precision, so that results match to the last bit wherever they are expanded.
			inline float EaseIn(const int32_t family, const float t)
			{
				switch (family)
				{
				case 1: return t * t;
				case 4: return t * t * t;
				case 7: return t * t * t * t;
				case 10: return t * t * t * t * t;
				case 13: return static_cast<float>(std::pow(2.0, static_cast<double>(10.0f * (t - 1.0f))));
				case 16: return 1.0f - static_cast<float>(std::cos(static_cast<double>(t * Quorvel::Math::Pi * 0.5f)));
				case 19:
				{
					const float power = static_cast<float>(std::pow(2.0, static_cast<double>(10.0f * (t - 1.0f))));
					const float wave = static_cast<float>(std::sin(static_cast<double>((t - 1.0f) * 20.94395f) - 1.5707963267948966));
					return -power * wave;
				}
				case 22:
				{
					// The lowest of four parabolas: the rise to 1 at t = 1/2.75, then three bounces that end at 1.
					const float a = t;
					const float b = t - 0.54545456f;
					const float c = t - 0.8181819f;
					const float d = t - 0.9545455f;
					return std::fmin(std::fmin(7.5625f * a * a, 7.5625f * b * b + 0.75f),
						std::fmin(7.5625f * c * c + 0.9375f, 7.5625f * d * d + 0.984375f));
				}
				}
				return 0.0f;
			}
		} //namespace Implementation

		// The eased fraction for t; t is not clamped. An unknown mode is reported and eases to 0.
		inline float Ease(const InterpolationMode mode, const float t)
		{
			const int32_t value = static_cast<int32_t>(mode);
			if (0 == value)
			{
				return t;
			}
			if (value < 0 || value > 24)
			{
				qv_error("qvInternalError: Unhandled case for InterpolationMode: %d\n", static_cast<int>(value));
				return 0.0f;
			}

			const int32_t family = value - (value - 1) % 3;
			switch ((value - 1) % 3)
			{
			case 0:
				return Implementation::EaseIn(family, t);
			case 1:
				return 1.0f - Implementation::EaseIn(family, 1.0f - t);
			default:
				if (t < 0.5f)
				{
					return 0.5f * Implementation::EaseIn(family, 2.0f * t);
				}
				return 0.5f * (1.0f + (1.0f - Implementation::EaseIn(family, 1.0f - (2.0f * t - 1.0f))));
			}
		}

		// from + (to - from) * Ease(mode, t), component by component for vectors.
		template<typename Type> Type Interpolate(const Type& from, const Type& to, const float t, const InterpolationMode mode)
		{
			return from + (to - from) * Ease(mode, t);
		}

	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_Interpolation_h */
