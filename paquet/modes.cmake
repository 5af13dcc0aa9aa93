# modes(FOLDER): folders 0755, files 0644, or 0755 where someone may run
# them, whatever the umask under which they were made. Read by the scripts
# that cpack runs.
function(modes dossier)
	execute_process(COMMAND find ${dossier} -type d -exec chmod 0755 {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(
		COMMAND find ${dossier} -type f -perm /111 -exec chmod 0755 {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(
		COMMAND find ${dossier} -type f ! -perm /111 -exec chmod 0644 {} +
		COMMAND_ERROR_IS_FATAL ANY)
endfunction()
