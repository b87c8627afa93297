#ifndef Quorvel_ConfigObject_h
#define Quorvel_ConfigObject_h

#include "quorvel/core/qv_dynamic_structure.h"

#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Development
	{

		// A named development setting: whenever a configuration file holding a member of that name is loaded,
		// every object of the name takes the member's value, so tuning values change without a rebuild. Objects
		// are owned by whoever declares them; the process-wide registry only points at them.
		class ConfigObject
		{
		public:
			// A value loaded earlier arrives at once.
			explicit ConfigObject(const std::string& configurationName);
			~ConfigObject(void);

			ConfigObject(const ConfigObject&) = delete;
			ConfigObject& operator=(const ConfigObject&) = delete;

			// Read with implicit conversion: a value not loaded (Nil) reads as 0, 0.0, false or empty.
			int64_t AsInteger(void) const;
			float AsFloat(void) const;
			bool AsBoolean(void) const;
			std::string AsString(void) const;

			// Takes the loaded value of the name (Nil when none was loaded).
			void RefreshValue(void);

			const std::string& GetName(void) const { return mConfigurationName; }

		private:
			friend void UpdateConfigObjects(const std::string& configurationName);

			std::string mConfigurationName;
			Core::DynamicStructure mValue;
		};

		// Loads the file's scalar members into the table of values and updates every object; the file is
		// watched for hot reloading. A missing file or one that is not a JSON object is reported.
		void LoadConfigurationFile(const std::string& filename);

		// Loads again every watched configuration file that changed.
		void ReloadChangedConfigurationFiles(void);

		// Gives every object of the name the table's current value for it.
		void UpdateConfigObjects(const std::string& configurationName);

	} //namespace Development
} //namespace Quorvel

#endif /* Quorvel_ConfigObject_h */
